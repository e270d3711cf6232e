// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pack/checks.h"
#include "pack/language.h"
#include "pack/problems.h"

namespace daradazev::pack {

// How common a word is, read from lists of increasing size (the bands of
// a frequency list, frequency_list.h): level 0 for a word in the first, 1
// for one first found in the next, and so on; a word in none is one level
// past the last.
class WordLevels {
 public:
  // The next larger list, one entry a line; lower-case entries count.
  void AddList(std::string_view text);
  // The next level as words already in the game's capitals (Latin-1).
  void AddWords(const std::vector<std::string>& capitals);
  // Endings a word may carry where a level lists it: a German text has
  // "Hexen" and "Kirschen" more often than "Hexe" and "Kirsche". A word
  // has the lowest level of itself and of itself with any of them.
  void SetEndings(std::vector<std::string> endings) { endings_ = std::move(endings); }
  int LevelOf(std::string_view capitals) const;
  int Lists() const { return lists_; }
  // From this level on a word is rare: few players know it.
  void SetRareLevel(int level) { rareLevel_ = level; }
  bool IsRare(std::string_view capitals) const { return LevelOf(capitals) >= rareLevel_; }

 private:
  std::unordered_map<std::string, int> levels_;
  std::vector<std::string> endings_;
  int lists_ = 0;
  int rareLevel_ = 1 << 30;
};

// A word's difficulty: its letters, plus `RarityWeight` for each level of
// rarity. A round's is the mean of its four words'.
inline constexpr double RarityWeight = 2.0;
double WordDifficulty(std::string_view capitals, const WordLevels& levels);

// The difficulty of each of the first `rounds` daily rounds.
std::vector<double> RoundDifficulties(const std::vector<std::string>& daily, int rounds, const WordLevels& levels);

// The shape the rounds should have: the first `OpeningRounds` rise gently
// (none easier than the one before by more than `OpeningDrop`, none harder
// by more than `OpeningStep`), and no later round stands more than
// `FarFromNeighbors` from the mean of the `Neighbors` rounds on either side.
inline constexpr int OpeningRounds = 16;
inline constexpr double OpeningDrop = 0.25;
inline constexpr double OpeningStep = 1.0;
inline constexpr int Neighbors = 3;
// Rarity moves a word by 2 a level, so rounds of one even stretch spread
// wider than their lengths alone would.
inline constexpr double FarFromNeighbors = 1.5;

// Warnings where the curve leaves that shape, at the round's first line.
Problems CheckDifficultyCurve(const std::vector<double>& difficulties, const PlaceOf& dailyPlace);

// How many letters make a word long in `language`. Long is where a
// language's own words are long, not a count fixed for all: about one in
// six of the 10,000 most frequent English words in film subtitles has 9
// letters or more (16.4 %), and the German of the same share has 10 or
// more (14.1 %; 9 or more would be 22.8 %, since German joins its nouns
// into compounds). So SCHMETTERLING is long in German as BUTTERFLY is in
// English, while STECKDOSE and SCHLITTEN are not.
std::size_t LongWordLength(Language language);

// A long word or a rare one is hard; a round holds at most one (not
// DRIZZLE, CYCLONE and DOWNPOUR together). Warnings for the first `rounds`
// daily rounds of a pack in `language`, at the second hard word's line.
Problems CheckHardWordsApart(const std::vector<std::string>& daily, int rounds, const WordLevels& levels,
                             Language language, const PlaceOf& dailyPlace);

}  // namespace daradazev::pack
