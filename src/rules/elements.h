// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The main window's elements the rules act on, by name. The word panels and
// result labels are found from their slot number, as the window numbers them.
namespace daradazev::element {

inline constexpr std::string_view StartButton = "dsButton1";
inline constexpr std::string_view RoundScore = "Label3";
inline constexpr std::string_view BonusResult = "Label5";
inline constexpr std::string_view OverallScore = "Label6";
inline constexpr std::string_view BonusLettersCaption = "Label9";
inline constexpr std::string_view BonusClueCaption = "Label11";
inline constexpr std::string_view BonusClue = "Label14";
inline constexpr std::string_view ClockMinutes = "Label15";
inline constexpr std::string_view ClockSeconds = "Label16";
inline constexpr std::string_view BonusPanel = "Panel7";

inline constexpr int FirstWordSlot = 1;
inline constexpr int LastWordSlot = 4;

// "Panel3" to "Panel6" for slots 1 to 4.
inline std::string WordPanel(int wordSlot) {
  return "Panel" + std::to_string(wordSlot + 2);
}

// "Label18" to "Label21" for slots 1 to 4; the Tag holds the solved flag.
inline std::string ResultLabel(int wordSlot) {
  return "Label" + std::to_string(wordSlot + 17);
}

}  // namespace daradazev::element
