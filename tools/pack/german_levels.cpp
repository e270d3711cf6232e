// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/german_levels.h"

#include <unordered_set>

#include "pack/language.h"

namespace daradazev::pack {

namespace {

// The Latin-1 letter a UTF-8 sequence at `at` stands for, and its length.
// 0 for anything else, which ends a word; -1 for a letter of the other
// two-byte alphabets (Ł, Greek, Cyrillic), which the game cannot write:
// the word it is in is left out. Longer sequences are German text's
// quotes and dashes („“ –), which end a word.
int LetterAt(std::string_view text, std::size_t at, char& latin1) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if ((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z')) {
    latin1 = static_cast<char>(lead);
    return 1;
  }
  if (lead < 0xC2 || lead >= 0xE0 || at + 1 >= text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if ((next & 0xC0) != 0x80) return 0;
  if (lead >= 0xC4) return -1;
  latin1 = static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
  return IsLatin1Letter(latin1) ? 2 : 0;
}

}  // namespace

std::vector<std::string> WordsOfText(std::string_view utf8) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  std::string word;
  bool usable = true;
  auto end = [&] {
    if (!word.empty() && usable && seen.insert(word).second) words.push_back(word);
    word.clear();
    usable = true;
  };
  for (std::size_t at = 0; at < utf8.size();) {
    char letter = 0;
    const int length = LetterAt(utf8, at, letter);
    if (length > 0) {
      word += Latin1Upper(letter);
      at += static_cast<std::size_t>(length);
      continue;
    }
    if (length < 0) {
      usable = false;
      word += '?';
      at += 2;
      continue;
    }
    end();
    ++at;
  }
  end();
  return words;
}

std::vector<std::string> GermanEndings() { return {"E", "N", "EN", "S", "ES", "ER", "ERN", "NEN"}; }

}  // namespace daradazev::pack
