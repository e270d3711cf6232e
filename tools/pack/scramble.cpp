// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/scramble.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace daradazev::pack {

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Random::Below(std::uint64_t bound) {
  // Reject the top sliver of the range that would favour small results.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t value;
  do {
    value = Next();
  } while (value >= limit);
  return value % bound;
}

std::uint64_t SeedOf(std::string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

namespace {

// [begin, end) of every blank-separated word.
std::vector<std::pair<std::size_t, std::size_t>> Words(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > begin) words.emplace_back(begin, i);
  }
  return words;
}

bool OneLetterOnly(std::string_view word) {
  return word.find_first_not_of(word.front()) == std::string_view::npos;
}

// Blanks never move, so only letters count.
std::size_t LettersInPlace(std::string_view a, std::string_view b) {
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.size(); ++i) same += a[i] != ' ' && a[i] == b[i];
  return same;
}

// Shuffles one word until it differs from how it stood. A word of one
// repeated letter is left alone (CanScramble keeps those out).
void ShuffleWord(std::string& word, Random& random) {
  if (word.size() < 2 || OneLetterOnly(word)) return;
  const std::string original = word;
  for (int attempt = 0; attempt < 32 && word == original; ++attempt) {
    for (std::size_t i = word.size() - 1; i > 0; --i) {
      std::swap(word[i], word[random.Below(i + 1)]);
    }
  }
  // Astronomically rare, but a rotation always moves a word of two letters.
  while (word == original) word = word.substr(1) + word.front();
}

// Shuffled letters now and then spell a word no one wants on a family
// game's screen; a scramble that shows one of these loses to any that
// does not.
bool ShowsUnwantedWord(std::string_view scramble) {
  static constexpr std::string_view Unwanted[] = {
      "ANAL", "ANUS", "ARSE", "ASS",  "BOOB",  "BITCH", "COCK", "CUM",  "CUNT", "DICK", "FAG",   "FUCK",
      "NAZI", "NIGG", "PEE",  "PENIS", "PISS", "POO",   "PORN", "RAPE", "SEX",  "SHIT", "SLUT", "TIT",
      "TWAT", "WANK", "WHORE"};
  for (std::string_view word : Unwanted) {
    if (scramble.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool CanScramble(std::string_view answer) {
  bool anyLongWord = false;
  for (auto [begin, end] : Words(answer)) {
    if (end - begin < 2) continue;
    if (OneLetterOnly(answer.substr(begin, end - begin))) return false;
    anyLongWord = true;
  }
  return anyLongWord;
}

std::string Scramble(std::string_view answer) {
  constexpr int Tries = 64;
  Random random(SeedOf(answer));
  const auto words = Words(answer);
  std::string best(answer);
  std::size_t bestInPlace = SIZE_MAX;  // the best one's score
  for (int attempt = 0; attempt < Tries && bestInPlace > 0; ++attempt) {
    std::string candidate(answer);
    for (auto [begin, end] : words) {
      std::string word = candidate.substr(begin, end - begin);
      ShuffleWord(word, random);
      candidate.replace(begin, end - begin, word);
    }
    // Letters left in place make a scramble easier; an unwanted word
    // weighs more than any number of them.
    const std::size_t inPlace =
        LettersInPlace(answer, candidate) + (ShowsUnwantedWord(candidate) ? answer.size() + 1 : 0);
    if (inPlace < bestInPlace) {
      best = std::move(candidate);
      bestInPlace = inPlace;
    }
  }
  return best;
}

}  // namespace daradazev::pack
