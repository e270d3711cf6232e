// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daradazev::pack {

// German text read for how common its words are: Debian's fortunes-de
// (sayings, quotes, jokes and poems, some 430,000 words of everyday
// German) and the German word list; see frequency_list.h for the levels.

// Every word of UTF-8 text in the game's capitals (Latin-1, ä as Ä), each
// once: runs of letters, A to Z and the Latin-1 letters; a run with a
// letter Latin-1 has not is left out.
std::vector<std::string> WordsOfText(std::string_view utf8);

// The endings a German word takes in running text (Hexe, Hexen; Kind,
// Kinder, Kindes), in capitals.
std::vector<std::string> GermanEndings();

}  // namespace daradazev::pack
