// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "puzzle/translatable.h"

// What the rules say to the player, word for word. The windows show the
// worded ones in the player's language (translated in RuleTextScope).
namespace daradazev::text {

inline constexpr const char* RuleTextScope = "daradazev::RuleTexts";

inline constexpr std::string_view Correct = QT_TRANSLATE_NOOP("daradazev::RuleTexts", "CORRECT");
inline constexpr std::string_view Wrong = QT_TRANSLATE_NOOP("daradazev::RuleTexts", "WRONG");
inline constexpr std::string_view ZeroScore = "00";
inline constexpr std::string_view FullMinutes = "05";
inline constexpr std::string_view FullSeconds = "00";

inline constexpr std::string_view PlayAgain =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Would you like to play again?");
inline constexpr std::string_view TryAgain =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Would you like to try again?");
inline constexpr std::string_view OutOfTime =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Game Over! Sorry, you ran out of time!");
inline constexpr std::string_view PerfectScore =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts", "A Perfect Score of 250!!!");
inline constexpr std::string_view SoClose =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts", "So close, yet so far away!");
inline constexpr std::string_view BonusWelcome =
    QT_TRANSLATE_NOOP("daradazev::RuleTexts",
                      "Congratulations! You now get a chance at the Bonus Round.\r\n"
                      "You will have the remaining time left on the timer to complete the "
                      "Bonus.\r\n"
                      "The Bonus scrangle will be shown and the timer will start once you "
                      "click OK.");

// The texts above that words can say differently; the scores' and the
// clock's digits stay as they are.
inline constexpr std::array Worded{Correct, Wrong, PlayAgain, TryAgain, OutOfTime,
                                   PerfectScore, SoClose, BonusWelcome};

}  // namespace daradazev::text
