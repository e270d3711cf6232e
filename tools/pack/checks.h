#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/problems.h"

namespace daradazev::pack {

class WordList;

// What the loader would silently mend or lose in a puzzle file's bytes: a
// wrong number of lines, lines longer than the game reads, stray carriage
// returns.
Problems CheckFileLayout(std::string_view bytes, int expectedLines, std::size_t capacity, const std::string& file);

// The decoded daily lines (1026, line k at index k - 1): capitals, lengths,
// scrambles, answers distinct and no two anagrams of each other, and, given
// a word list, one solution per answer.
Problems CheckDailyLines(const std::vector<std::string>& lines, const std::string& file, const WordList* words);

// The decoded bonus lines (204): scramble, clue and answer of each round.
Problems CheckBonusLines(const std::vector<std::string>& lines, const std::string& file);

}  // namespace daradazev::pack
