// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// False when no shuffle can move every word: some word of two or more
// letters is one letter repeated ("AA"), or there is no such word at all
// ("A").
bool CanScramble(std::string_view answer);

// Shuffles the letters of each blank-separated word within that word, so
// the blanks stay where they are. Every word of two or more letters comes
// out different from how it stands in the answer. Of many tries the one
// that keeps the fewest letters in place wins, and one that spells a rude
// word loses to any that does not. Precondition: CanScramble.
std::string Scramble(std::string_view answer);

}  // namespace daradazev::pack
