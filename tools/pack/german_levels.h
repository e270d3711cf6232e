// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/difficulty.h"

namespace daradazev::pack {

// Debian ships no German word lists of increasing size, nor a list of
// German words by frequency. What it ships is German running text: the
// sayings, quotes, jokes and poems of fortunes-de, some 430,000 words of
// everyday German. A word met there (as it stands or with a plain ending)
// is common, level 0; one only in the German word list (wngerman) is
// level 1; one in neither is level 2. Difficulty is then measured as for
// English: letters plus the weight of each level.

// Every word of UTF-8 text in the game's capitals (Latin-1, ä as Ä), each
// once: runs of letters, A to Z and the Latin-1 letters; a run with a
// letter Latin-1 has not is left out.
std::vector<std::string> WordsOfText(std::string_view utf8);

// The endings a German word takes in running text (Hexe, Hexen; Kind,
// Kinder, Kindes), in capitals.
std::vector<std::string> GermanEndings();

// The levels from the text and the German word list (UTF-8, one word a
// line).
WordLevels GermanWordLevels(std::string_view text, std::string_view wordList);

}  // namespace daradazev::pack
