// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/problems.h"

namespace daradazev::pack {

class WordList;
class ScreenWords;

// Where a problem with a pack line is reported: the line of the puzzle file
// when checking a pack, the line of the source round when building one.
struct Place {
  std::string file;
  int line = 0;
};
using PlaceOf = std::function<Place(std::size_t index)>;  // index: pack line - 1

// Line k of `file` for index k - 1.
PlaceOf FileLines(const std::string& file);

// What the loader would silently mend or lose in a puzzle file's bytes: a
// wrong number of lines, lines longer than the game reads, stray carriage
// returns.
Problems CheckFileLayout(std::string_view bytes, int expectedLines, std::size_t capacity, const std::string& file);

// The number of rounds after which a table only repeats itself (a pack
// built from a short source), or `rounds` when it does not.
int DistinctRounds(const std::vector<std::string>& lines, int linesPerRound, int rounds);

// A table whose rounds repeat without being a clean repetition (a pack
// from a short source, edited by hand) gets one line that says so first:
// "has N different daily rounds, needs 128". `distinct` is what
// DistinctRounds found; nothing when the table is a clean repetition or
// has no repeats.
Problems RepeatedRounds(const std::vector<std::string>& lines, int linesPerRound, int rounds, int distinct,
                        const char* kind, const std::string& file);

// The decoded daily lines (1026, line k at index k - 1), of which the first
// `rounds` rounds are checked: capitals, lengths, scrambles, every answer
// used once and, as warnings, no answer an anagram of another and, given a
// word list, one solution per answer.
// Scrambles are also checked against the screen words, when given.
Problems CheckDailyLines(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                         const WordList* words, const ScreenWords* screen = nullptr);

// The decoded bonus lines (204), the first `rounds` rounds: scramble, clue
// and answer of each, every answer used once.
Problems CheckBonusLines(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                         const ScreenWords* screen = nullptr);

// A short bonus word given the same scramble in every round that holds it,
// where it has another order as fair, is learned by heart: a warning at its
// first round.
Problems CheckShortWordScrambles(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                                 const ScreenWords* screen);

// Warnings for bonus answers holding a daily answer as one of their words:
// the bonus round would give the daily word away, or the other way round.
Problems CheckBonusAgainstDaily(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                                const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace);

// Orders problems as an author fixes them: the files in the order given,
// each by line.
void SortForAuthor(Problems& problems, const std::vector<std::string>& fileOrder);

}  // namespace daradazev::pack
