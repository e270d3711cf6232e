// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "puzzle/line_source.h"
#include "puzzle/puzzle_tables.h"
#include "puzzle/text.h"

namespace daradazev {

// The table is cleared first, so lines past the end of a short file stay empty. ReadLines gets the
// line capacity and the line count, and it calls back with a line number k.
void LoadDailyFile(PuzzleTables& tables, const std::string& path, const FileCalls& calls) {
  tables.DailyLines = {};
  ReadLines(path, DailyLineCapacity, DailyLineCount,
            [&](int k, std::string_view line) {
              tables.DailyLines[static_cast<std::size_t>(k) - 1].assign(line);
            },
            calls);
}

void LoadBonusFile(PuzzleTables& tables, const std::string& path, const FileCalls& calls) {
  tables.BonusLines = {};
  // The cut to 60 bytes comes before the trimming, so a line indented by
  // blanks loses bytes at its end.
  ReadLines(path, BonusLineCapacity, BonusLineCount,
            [&](int k, std::string_view line) {
              // Trim drops bytes 0x00 to 0x20 from both ends. Daily lines are stored without
              // trimming.
              tables.BonusLines[static_cast<std::size_t>(k) - 1].assign(Trim(line));
            },
            calls);
}

void LoadPuzzles(PuzzleTables& tables, const std::string& directory, const FileCalls& calls) {
  // A "/" is added only when the directory is non-empty and has no trailing slash: "" stays ""
  // (the working directory), "packs" becomes "packs/", and "packs/" is kept as it is.
  const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  // The daily file loads first. If it throws, the bonus table is never touched.
  LoadDailyFile(tables, prefix + DailyFileName, calls);
  LoadBonusFile(tables, prefix + BonusFileName, calls);
}

// These overloads pass SystemFileCalls() to the forms that take a FileCalls.
void LoadDailyFile(PuzzleTables& tables, const std::string& path) {
  LoadDailyFile(tables, path, SystemFileCalls());
}

void LoadBonusFile(PuzzleTables& tables, const std::string& path) {
  LoadBonusFile(tables, path, SystemFileCalls());
}

void LoadPuzzles(PuzzleTables& tables, const std::string& directory) {
  LoadPuzzles(tables, directory, SystemFileCalls());
}

}  // namespace daradazev
