#include "pack/commands.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "pack/checks.h"
#include "pack/content_rules.h"
#include "pack/file_io.h"
#include "pack/output.h"
#include "pack/plain_pack.h"
#include "pack/problems.h"
#include "pack/sources.h"
#include "pack/word_list.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::pack {

namespace {

constexpr const char* Program = "daradazev-pack";
// A pack file is about 11 KiB; this leaves room for any hand-made one.
constexpr std::size_t MaxPackBytes = 16u << 20;

void Print(const Problems& problems, std::ostream& out) {
  for (const Problem& problem : problems) out << problem << '\n';
}

// One file's problems in the order of its lines, as an author fixes them.
void AppendByLine(Problems& all, Problems more) {
  std::stable_sort(more.begin(), more.end(), [](const Problem& a, const Problem& b) { return a.line < b.line; });
  all.insert(all.end(), more.begin(), more.end());
}

// Loads one table through the game's own loader; nothing (and a message on
// `err`) when the game could not load it either.
std::unique_ptr<PuzzleTables> LoadTable(Table table, const std::string& file, std::ostream& err) {
  // A device or a pipe may never end a line (/dev/zero), and the loader
  // would read it for ever. Missing files and folders are left to the
  // loader, whose message is the one the game would show.
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!statusError && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
    err << Program << ": " << file << ": not a regular file\n";
    return nullptr;
  }
  auto tables = std::make_unique<PuzzleTables>();
  try {
    if (table == Table::Daily) {
      LoadDailyFile(*tables, file);
    } else {
      LoadBonusFile(*tables, file);
    }
  } catch (const PuzzleError& error) {
    err << Program << ": " << file << ": " << error.what() << '\n';
    return nullptr;
  }
  return tables;
}

std::vector<std::string> DecodedLines(Table table, const PuzzleTables& tables) {
  const PlainPack pack = DecodeTables(tables);
  return table == Table::Daily ? pack.daily : pack.bonus;
}

std::vector<std::string_view> StoredLines(Table table, const PuzzleTables& tables) {
  std::vector<std::string_view> lines;
  if (table == Table::Daily) {
    for (const DailyLine& line : tables.DailyLines) lines.push_back(line.view());
  } else {
    for (const BonusLine& line : tables.BonusLines) lines.push_back(line.view());
  }
  return lines;
}

}  // namespace

int RunBuild(const std::string& dailySource, const std::string& bonusSource, const std::string& outDir,
             std::ostream&, std::ostream& err) {
  try {
    const std::string dailyText = ReadWholeFile(dailySource, MaxSourceBytes);
    const std::string bonusText = ReadWholeFile(bonusSource, MaxSourceBytes);
    Problems problems;
    const auto daily = ParseDailySource(dailyText, dailySource, problems);
    const auto bonus = ParseBonusSource(bonusText, bonusSource, problems);
    if (problems.empty()) {
      const PlainPack pack = LayOutPack(daily, bonus);
      // The same rules the check command applies to a finished pack; a
      // source that passed its own parsing should never trip them.
      const std::string dailyOut = (std::filesystem::path(outDir) / DailyFileName).string();
      const std::string bonusOut = (std::filesystem::path(outDir) / BonusFileName).string();
      AppendByLine(problems, CheckDailyLines(pack.daily, dailyOut, nullptr));
      AppendByLine(problems, CheckBonusLines(pack.bonus, bonusOut));
      if (problems.empty()) {
        std::error_code error;
        std::filesystem::create_directories(outDir, error);
        if (error) throw ToolError(outDir + ": cannot create the folder: " + error.message());
        WriteFileAtomically(dailyOut, EncodeFile(pack.daily));
        WriteFileAtomically(bonusOut, EncodeFile(pack.bonus));
        return 0;
      }
    }
    Print(problems, err);
    err << Program << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
        << "; nothing written\n";
    return 1;
  } catch (const ToolError& error) {
    err << Program << ": " << error.what() << '\n';
    return 1;
  }
}

int RunDecode(Table table, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto tables = LoadTable(table, file, err);
  if (!tables) return 1;
  for (const std::string& line : DecodedLines(table, *tables)) {
    WriteEscaped(out, line);
    out << '\n';
  }
  return 0;
}

int RunDump(Table table, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto tables = LoadTable(table, file, err);
  if (!tables) return 1;
  int number = 0;
  for (std::string_view line : StoredLines(table, *tables)) WriteDumpLine(out, ++number, line);
  return 0;
}

int RunCheck(const std::string& dailyFile, const std::string& bonusFile, const std::string& wordList,
             std::ostream& out, std::ostream& err) {
  std::optional<WordList> words;
  const std::string listPath = wordList.empty() ? DefaultWordList : wordList;
  words = WordList::Load(listPath);
  if (!words && !wordList.empty()) {
    err << Program << ": " << listPath << ": cannot read the word list\n";
    return 1;
  }
  if (!words) {
    err << Program << ": note: no word list at " << listPath
        << " (Debian package wamerican); daily answers were not checked for other solutions\n";
  }

  Problems problems;
  bool loaded = true;
  struct Side {
    Table table;
    const std::string& file;
    int lines;
    std::size_t capacity;
  };
  for (const Side& side : {Side{Table::Daily, dailyFile, DailyLineCount, DailyLineCapacity},
                           Side{Table::Bonus, bonusFile, BonusLineCount, BonusLineCapacity}}) {
    const auto tables = LoadTable(side.table, side.file, err);
    if (!tables) {
      loaded = false;
      continue;
    }
    Problems found;
    try {
      found = CheckFileLayout(ReadWholeFile(side.file, MaxPackBytes), side.lines, side.capacity, side.file);
    } catch (const ToolError& error) {
      err << Program << ": " << error.what() << '\n';
      loaded = false;
      continue;
    }
    const auto lines = DecodedLines(side.table, *tables);
    const auto content = side.table == Table::Daily ? CheckDailyLines(lines, side.file, words ? &*words : nullptr)
                                                    : CheckBonusLines(lines, side.file);
    found.insert(found.end(), content.begin(), content.end());
    AppendByLine(problems, std::move(found));
  }
  Print(problems, out);
  if (!loaded) return 1;
  if (!problems.empty()) {
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
    return 1;
  }
  out << "No problems: " << DailyRoundCount << " daily and " << BonusRoundCount << " bonus rounds";
  if (words) out << ", every daily answer has one solution among " << words->size() << " words";
  out << ".\n";
  return 0;
}

}  // namespace daradazev::pack
