// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/puzzle_lines.h"

#include <stdexcept>

namespace daradazev {
namespace {

void CheckLine(std::int64_t line, int count, const char* table) {
  if (line < 1 || line > count) {
    throw std::out_of_range(std::string("No line ") + std::to_string(line) +
                            " in the " + table + " puzzles");
  }
}

}  // namespace

std::string DecodedDailyLine(const PuzzleTables& tables, std::int64_t line) {
  CheckLine(line, DailyLineCount, "daily");
  // The cast runs only after CheckLine, so the line already lies in 1..DailyLineCount, and since
  // that count is an int, the value fits in 32 bits.
  return EnDeCrypt(tables.Daily(static_cast<std::int32_t>(line)).view());
}

std::string DecodedBonusLine(const PuzzleTables& tables, std::int64_t line) {
  CheckLine(line, BonusLineCount, "bonus");
  return EnDeCrypt(tables.Bonus(static_cast<std::int32_t>(line)).view());
}

}  // namespace daradazev
