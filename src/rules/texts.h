// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// What the rules say to the player, word for word.
namespace daradazev::text {

inline constexpr std::string_view Correct = "CORRECT";
inline constexpr std::string_view Wrong = "WRONG";
inline constexpr std::string_view ZeroScore = "00";
inline constexpr std::string_view FullMinutes = "05";
inline constexpr std::string_view FullSeconds = "00";

inline constexpr std::string_view PlayAgain = "Would you like to play again?";
inline constexpr std::string_view TryAgain = "Would you like to try again?";
inline constexpr std::string_view OutOfTime =
    "Game Over! Sorry, you ran out of time!";
inline constexpr std::string_view PerfectScore = "A Perfect Score of 250!!!";
inline constexpr std::string_view SoClose = "So close, yet so far away!";
inline constexpr std::string_view BonusWelcome =
    "Congratulations! You now get a chance at the Bonus Round.\r\n"
    "You will have the remaining time left on the timer to complete the "
    "Bonus.\r\n"
    "The Bonus scrangle will be shown and the timer will start once you "
    "click OK.";

}  // namespace daradazev::text
