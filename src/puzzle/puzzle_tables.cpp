// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/puzzle_tables.h"

namespace daradazev {

namespace {
template <typename Table>
const typename Table::value_type& Entry(const Table& table, std::int32_t k, const char* name) {
  // The check runs before the cast, so a negative k never turns into a huge size_t. Both 0 and
  // size()+1 throw, e.g. "DailyLines has no entry 0".
  if (k < 1 || static_cast<std::size_t>(k) > table.size()) {
    throw std::out_of_range(std::string(name) + " has no entry " + std::to_string(k));
  }
  // k counts from 1, so k maps to index k-1.
  return table[static_cast<std::size_t>(k) - 1];
}
}  // namespace

const DailyLine& PuzzleTables::Daily(std::int32_t k) const {
  return Entry(DailyLines, k, "DailyLines");
}

const BonusLine& PuzzleTables::Bonus(std::int32_t k) const {
  return Entry(BonusLines, k, "BonusLines");
}

}  // namespace daradazev
