// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "pack/checks.h"
#include "pack/problems.h"

namespace daradazev::pack {

// Warnings for answers of different rounds that give each other away: the
// same word twice (among bonus answers; the other pairs have rules of their
// own), one the other plus a common suffix (HONEST, HONESTY), one the
// start of the other (SNOW, SNOWBALL), or two that share their first five
// letters (PATIENT, PATIENCE). Daily answers count
// whole, bonus answers word by word, small words such as AND aside.
Problems CheckAnswersApart(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                           const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace);

// Warnings for two answers of one daily round that end in the same three
// letters or more (HOLIDAY and BIRTHDAY, CURIOUS and GENEROUS): one solved
// hands over the end of the other.
Problems CheckRoundEndings(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace);

// Warnings for bonus clues holding another answer of the pack inside one of
// their words ("golden" holds GOLD). A clue's own answer is ClueGiveaway's.
Problems CheckCluesHoldNoAnswer(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                                const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace);

// What ties two words (in capitals), in words ("one is the other plus
// \"Y\"", "they share their first five letters \"PATIE\""), or empty when
// nothing does.
std::string WordsTie(const std::string& word, const std::string& other);

}  // namespace daradazev::pack
