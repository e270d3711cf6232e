// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pack/problems.h"

namespace daradazev::pack {

// The plain sources an author edits, in UTF-8 (converted to the game's
// Latin-1). Both formats ignore blank lines and lines whose first non-blank
// character is '#', accept LF or CR LF, and read a tab as a blank.
//
// Daily: one round per line, its four answers separated by blanks.
// Bonus: one round per line, "clue phrase | ANSWER".

struct DailyRound {
  int line = 0;  // in the source, for messages
  std::array<std::string, 4> answers;
};

struct BonusRound {
  int line = 0;
  std::string clue;
  std::string answer;
};

// Parse and check every round on its own against the content rules,
// collecting each problem with its source line (nothing is thrown for bad
// content). A source is usable only when `problems` holds no error (a
// bonus round that a '#' turned into a comment is a warning). Rules
// across rounds (repeats, anagrams) are the pack checks' job. A source may
// hold fewer rounds than the game plays, never none and never more.
std::vector<DailyRound> ParseDailySource(std::string_view text, const std::string& file, Problems& problems);
std::vector<BonusRound> ParseBonusSource(std::string_view text, const std::string& file, Problems& problems);

// Whether the text reads as a bonus source (most rounds hold a '|'), to
// tell sources given the wrong way round.
bool LooksLikeBonusSource(std::string_view text);

// No source is near this size; anything bigger is the wrong file.
inline constexpr std::size_t MaxSourceBytes = 1 << 20;

}  // namespace daradazev::pack
