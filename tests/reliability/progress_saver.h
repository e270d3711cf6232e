// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "puzzle/progress.h"

namespace daradazev {

// What save number n of the progress saver stores: every value differs
// from one save to the next, so a mix of two saves would show.
inline Progress SaverProgress(std::int32_t n) {
  return Progress{1 + DailyBlockSize * (n % 127), 1 + BonusBlockSize * (n % 67), n};
}

}  // namespace daradazev
