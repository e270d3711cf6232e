// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace daradazev::pack {

// The small pieces of text handling every part of the tool shares: sources,
// puzzle files and word lists are all split, cased and quoted the same way.
// Letters are Latin-1 bytes, as the game's files hold them, so an Ä counts
// as a letter as much as an A.

// The lines of a text, line k at index k - 1, without their LF; a last line
// without an LF counts, an empty text has none. A CR before the LF stays:
// callers decide whether it is part of the line (a puzzle file) or not.
std::vector<std::string_view> SplitLines(std::string_view text);

// The line without the CR an editor on another system may have left at its
// end.
std::string_view WithoutCarriageReturn(std::string_view line);

// [begin, end) of every blank-separated word.
struct WordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::vector<WordSpan> WordSpans(std::string_view text);

// The same words as views of the text.
std::vector<std::string_view> WordsOf(std::string_view text);

// Latin-1 letters: A to Z, a to z, and À to ÿ without × and ÷.
bool IsLetter(char c);

// Latin-1 upper case: a to z and à to þ (÷ aside) become capitals; ß and ÿ,
// which have none in Latin-1, stay as they are.
char UpperLetter(char c);
std::string Upper(std::string_view text);

// "0x1F", for naming a byte in a message.
std::string Hex(unsigned char byte);

}  // namespace daradazev::pack
