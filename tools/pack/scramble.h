// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daradazev::pack {

// SplitMix64: tiny, well mixed, and the same on every compiler and library,
// which std:: distributions are not. Packs must come out byte-identical.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, bound), bound > 0, without modulo bias.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

// FNV-1a of the text: the seed of its scramble, so an answer scrambles the
// same way wherever it stands and editing one round leaves the rest alone.
std::uint64_t SeedOf(std::string_view text);

// A solver reads some scrambles at a glance: the word turned round
// ("YCLOUD" for CLOUDY, "ANANAB" for BANANA), or a long piece of it left in
// order ("OCCOLATEH" keeps COLATE). A fair scramble keeps at most
// `FairRun` letters of its word in a row; a word of `LongWord` or more
// letters may keep `FairRun` + 1 when no order of its letters does better.
inline constexpr std::size_t FairRun = 2;
inline constexpr std::size_t LongWord = 9;

// What one scrambled word gives away of the word it came from (both of the
// same length).
struct WordGiveaways {
  bool same = false;      // not moved at all
  bool rotated = false;   // the word rotated; words of three letters or more
  bool reversed = false;  // the word backwards; words of three letters or more
  // The longest piece of the word found in the scrambled word, where it
  // stands there, and how long it is.
  std::size_t runAt = 0;
  std::size_t run = 0;
  std::size_t inPlace = 0;  // letters where the word has them
  std::optional<std::string_view> unwanted;  // see UnwantedWordIn
};
WordGiveaways GiveawaysOf(std::string_view scrambled, std::string_view word);

// The longest run of its letters a scramble of `word` may keep, given the
// best scramble the tool finds for it (GiveawaysOf that word's scramble).
std::size_t AllowedRun(std::string_view word, const WordGiveaways& best);

// False when no shuffle can move every word: some word of two or more
// letters is one letter repeated ("AA"), or there is no such word at all
// ("A").
bool CanScramble(std::string_view answer);

// Shuffles the letters of each blank-separated word within that word, so
// the blanks stay where they are. Every word of two or more letters comes
// out different from how it stands in the answer. Of many orders of each
// word the fairest wins: first no unwanted word, then not the word rotated
// or reversed, then no run of its letters longer than a fair one, then the
// shortest runs and the fewest letters in place. Precondition: CanScramble.
std::string Scramble(std::string_view answer);

// [begin, end) of every blank-separated word.
struct WordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::vector<WordSpan> WordSpans(std::string_view text);

}  // namespace daradazev::pack
