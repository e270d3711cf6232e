// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/puzzle_tables.h"

namespace daradazev {

// A table entry as plain text. Line numbers are worked out in 64 bits by the
// callers, so a start line near the 32-bit limit cannot wrap around into a
// valid entry; anything outside the table throws std::out_of_range.
std::string DecodedDailyLine(const PuzzleTables& tables, std::int64_t line);
std::string DecodedBonusLine(const PuzzleTables& tables, std::int64_t line);

}  // namespace daradazev
