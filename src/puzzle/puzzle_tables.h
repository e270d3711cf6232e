// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "puzzle/file_error.h"
#include "puzzle/fixed_string.h"

namespace daradazev {

inline constexpr int DailyLineCount = 1026;
inline constexpr int BonusLineCount = 204;
inline constexpr std::size_t DailyLineCapacity = 10;
inline constexpr std::size_t BonusLineCapacity = 60;

using DailyLine = FixedString<DailyLineCapacity>;
using BonusLine = FixedString<BonusLineCapacity>;

inline constexpr const char* DailyFileName = "daily_encrypt.dat";
inline constexpr const char* BonusFileName = "bonus_encrypt.dat";

// Both puzzle tables, lines still encoded. Entries are numbered from 1.
struct PuzzleTables {
  std::array<DailyLine, DailyLineCount> DailyLines{};
  std::array<BonusLine, BonusLineCount> BonusLines{};

  // Entry k (1-based). Throws std::out_of_range outside the table.
  const DailyLine& Daily(std::int32_t k) const;
  const BonusLine& Bonus(std::int32_t k) const;
};

// A puzzle file could not be opened, read or closed, for the system's
// error `systemError` (an errno): "File not found", "I/O error 5", ...
class PuzzleError : public FileError {
 public:
  explicit PuzzleError(int systemError);
};

// Fills DailyLines from daily_encrypt.dat, then BonusLines from
// bonus_encrypt.dat, both looked up in `directory` (empty: the working
// directory). The first failure throws PuzzleError; entries read before it
// keep their text.
void LoadPuzzles(PuzzleTables& tables, const std::string& directory = {});

// One puzzle file into its table, with the same line reading and messages
// as LoadPuzzles (for tools that handle one file). The table is emptied
// first, so entries beyond the end of a short file are empty.
void LoadDailyFile(PuzzleTables& tables, const std::string& path);
void LoadBonusFile(PuzzleTables& tables, const std::string& path);

// The line scramble: byte i (from 1) becomes 255 - ((byte + i) mod 256).
// Its own inverse, so it both encodes and decodes.
std::string EnDeCrypt(std::string_view text);

}  // namespace daradazev
