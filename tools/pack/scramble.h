// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/text.h"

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

// Read right to left, a scramble that is the word's reversal rotated
// ("NEVAEU" for AVENUE) gives it away as a plain rotation does; words of
// this many letters or more have orders enough to avoid it.
inline constexpr std::size_t TurnedWord = 4;
// A scramble a few swaps of neighbouring letters from its word or from the
// word's reversal ("OMNOSNO" for MONSOON, "ASLDA" for SALAD) is read as the
// word: no more than `NearSwaps` swaps is too near for words of `NearWord`
// letters or more, no more than `NearSwapsShort` for words of `NearWordShort`
// letters (five letters have fewer orders to keep away).
inline constexpr std::size_t NearSwaps = 3;
inline constexpr std::size_t NearWord = 6;
inline constexpr std::size_t NearSwapsShort = 2;
inline constexpr std::size_t NearWordShort = 5;
// The most swaps that still count as near for a word of `length` letters;
// nothing is near below `NearWordShort`.
std::optional<std::size_t> NearSwapsFor(std::size_t length);
// A piece of the word read right to left ("CTOCS" in CTOCSHHPO shows SCOTC
// of HOPSCOTCH) is read as the word once it is this long.
inline constexpr std::size_t BackwardRun = 4;
// Bonus words shorter than this (AND, THE) come back round after round; a
// solver who learns one scramble of them reads it at once.
inline constexpr std::size_t ShortWordBelow = 4;

class ScreenWords;

// What one scrambled word gives away of the word it came from (both of the
// same length).
struct WordGiveaways {
  bool same = false;      // not moved at all
  bool rotated = false;   // the word rotated; words of three letters or more
  bool reversed = false;  // the word backwards; words of three letters or more
  bool turned = false;    // the reversal rotated; words of TurnedWord letters or more
  // The fewest swaps of neighbouring letters that make the word, or its
  // reversal, of the scrambled word.
  std::size_t swaps = 0;
  bool near = false;  // swaps <= NearSwapsFor(length)
  // What the scrambled word reads as (a word, a name, a misspelling), with
  // the screen words given; words of three letters or more.
  std::optional<std::string> reads;
  bool misspelling = false;  // what it reads as is a misspelling, of this word or another
  // The longest piece of the word found in the scrambled word, where it
  // stands there, and how long it is.
  std::size_t runAt = 0;
  std::size_t run = 0;
  // The longest piece of the word's reversal found in the scrambled word
  // (the word read backward), where it stands there, and how long it is;
  // the whole reversal is `reversed`.
  std::size_t backRunAt = 0;
  std::size_t backRun = 0;
  std::size_t inPlace = 0;  // letters where the word has them
  std::optional<std::string_view> unwanted;  // see UnwantedWordIn
};
WordGiveaways GiveawaysOf(std::string_view scrambled, std::string_view word, const ScreenWords* screen = nullptr);

// Whether nothing above gives the word away: moved, no unwanted word, not
// rotated, reversed or turned, not near, not read as another word, no run
// longer than a fair one and no run of `BackwardRun` read backward.
bool IsClean(const WordGiveaways& found);

// The fewest swaps of neighbouring letters that turn `from` into `to`
// (both of the same letters).
std::size_t AdjacentSwaps(std::string_view from, std::string_view to);

// Every clean order of a short word's letters (at most 7), sorted: the
// orders a word met in many rounds may take turns with.
std::vector<std::string> CleanOrders(std::string_view word, const ScreenWords* screen);

// The orders of a short word's letters (at most 7) that are as fair as any
// order of them can be, sorted: its clean orders where it has any, else
// those that share the least fault. Every order of a word shorter than
// `ShortWordBelow` is turned round or reads as some word; of those, all but
// the ones showing an unwanted word or a misspelling are as fair (EHT, ETH
// and HET for THE, not TEH). A word met more than once takes these in turn.
std::vector<std::string> FairestOrders(std::string_view word, const ScreenWords* screen);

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
// or reversed, then not its reversal rotated, then not a word of `screen`
// (when given), then not near the word, then no run of its letters longer
// than a fair one, then the shortest runs and the fewest letters in place.
// Precondition: CanScramble.
std::string Scramble(std::string_view answer, const ScreenWords* screen = nullptr);

}  // namespace daradazev::pack
