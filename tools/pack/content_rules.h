// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daradazev::pack {

// What the game's tables hold and what makes a fair puzzle.
inline constexpr int DailyRoundCount = 128;
inline constexpr int BonusRoundCount = 68;
inline constexpr int DailyLinesPerRound = 8;
inline constexpr int BonusLinesPerRound = 3;
inline constexpr std::size_t MinDailyLetters = 4;
inline constexpr std::size_t MaxDailyLetters = 10;
inline constexpr std::size_t MaxBonusText = 60;
inline constexpr int MaxBonusWords = 4;

// Each returns what is wrong in a sentence, or nothing when all is well.

// Capitals A to Z only (and Ä, Ö, Ü in a German pack), 4 to 10 of them.
std::optional<std::string> DailyAnswerFault(std::string_view answer);

// One to four words of capitals (as for a daily answer), one blank between words, at most 60
// characters, and scramblable.
std::optional<std::string> BonusAnswerFault(std::string_view answer);

// Printable Latin-1, 1 to 60 characters, no blank at either end.
std::optional<std::string> ClueFault(std::string_view clue);

// The scramble must hold the answer's letters in another order, keep every
// blank where the answer has it, and move every word of two or more letters.
// Both texts must already have passed their own rule.
std::optional<std::string> ScrambleFault(std::string_view scramble, std::string_view answer);

// The first byte that is not printable Latin-1 (0x20 to 0x7E, 0xA0 to
// 0xFF), described, if any.
std::optional<std::string> NonTextFault(std::string_view text);

// Whether the text survives its trip through a puzzle file. ASCII always
// does; a Latin-1 letter may be encoded into a line end, which would split
// the line, or, on a bonus line (trimmed when loaded), into a blank or a
// control byte at an end that the game would strip.
std::optional<std::string> StorageFault(std::string_view text, bool trimmedWhenLoaded);

// The letters in order, case folded: two words are anagrams when their keys
// are equal.
std::string AnagramKey(std::string_view word);

// The text as one would quote it in a message (Latin-1 letters in UTF-8,
// other bytes as \xhh).
std::string Quoted(std::string_view text);

}  // namespace daradazev::pack
