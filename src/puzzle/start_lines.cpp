// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "puzzle/progress.h"

namespace daradazev {

namespace {
// Wide arithmetic: the rules may hand in a start line stepped back below
// the first block, and a hand-edited file any 32-bit value.
std::int32_t Next(std::int32_t start, std::int64_t step, std::int64_t lastStart) {
  const std::int64_t next = static_cast<std::int64_t>(start) + step;
  return next > lastStart ? 1 : static_cast<std::int32_t>(next);
}
}  // namespace

StartLines AdvanceStartLines(std::int32_t dailyStart, std::int32_t bonusStart) {
  return {Next(dailyStart, DailyBlockSize, LastDailyStart),
          Next(bonusStart, BonusBlockSize, LastBonusStart)};
}

}  // namespace daradazev
