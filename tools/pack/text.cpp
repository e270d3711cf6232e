// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/text.h"

#include <cstdio>

namespace daradazev::pack {

// The loop stops once begin passes the end, so a trailing LF adds no empty last line. For example,
// "a\n" gives just "a", while "a\n\n" gives "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    // Adding one steps over the LF. When no LF was found, begin becomes size + 1, which ends the
    // loop.
    begin = end + 1;
  }
  return lines;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Only the space byte separates words here; a tab stays inside a word.
std::vector<WordSpan> WordSpans(std::string_view text) {
  std::vector<WordSpan> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // Trailing spaces leave i equal to begin, so no empty word is added: "ab  " yields the single
    // span [0, 2).
    if (i > begin) words.push_back({begin, i});
  }
  return words;
}

std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  for (const WordSpan span : WordSpans(text)) words.push_back(text.substr(span.begin, span.end - span.begin));
  return words;
}

bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
}

char UpperLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  // Latin-1 small letters sit 0x20 above their capitals, so 0xE4 becomes 0xC4. 0xFF lies outside
  // the range and 0xDF below it, so both stay.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  return c;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperLetter(c);
  return out;
}

std::string Hex(unsigned char byte) {
  char buffer[8];
  // Eight bytes hold "0x", two digits and the terminator.
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

}  // namespace daradazev::pack
