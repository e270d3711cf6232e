// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "pack/sources.h"

namespace daradazev {
struct PuzzleTables;
}

namespace daradazev::pack {

class ScreenWords;

// A pack as the game sees it after decoding: line k of each file is entry
// k - 1 here, in plain text.
struct PlainPack {
  std::vector<std::string> daily;  // 1026 lines: scramble, answer, ... two spare
  std::vector<std::string> bonus;  // 204 lines: scramble, clue, answer, ...
};

// Lays the rounds out in the game's blocks and makes every scramble. Fewer
// rounds than a table holds are repeated in order until it is full, so the
// game never meets an empty block. The two spare daily lines at the end
// (1025 and 1026) repeat the first word of the first round and its scramble.
// Scrambles avoid reading as a word of `screen`, when given. A short bonus
// word met in several rounds (AND, THE) takes its clean orders in turn, so
// a solver never learns one scramble by heart.
PlainPack LayOutPack(const std::vector<DailyRound>& daily, const std::vector<BonusRound>& bonus,
                     const ScreenWords* screen = nullptr);

// The decoded entries of loaded tables.
PlainPack DecodeTables(const PuzzleTables& tables);

// A puzzle file's bytes: every line encoded by the game's line scramble,
// each ended by LF.
std::string EncodeFile(const std::vector<std::string>& lines);

}  // namespace daradazev::pack
