// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QString>

class QWidget;

namespace daradazev {

class MainFormNews;
class TdsButton;
class TImage;
class TPanel;

// What the game's keys work on the game screen, named for what it is.
struct KeyTargets {
  TdsButton* start = nullptr;
  // The four words, then the bonus letters.
  std::array<TPanel*, 5> answers{};
  TImage* help = nullptr;
  // The button that has the focus as the window opens.
  QWidget* exit = nullptr;
};

// The keys of the game, all in one table (main_form_keys.cpp):
//   F2          Start
//   1 to 4      the four words (main row, with or without Shift, or keypad)
//   5           the bonus letters (likewise)
//   F1          the help picture
//   F3          the time left, your score and the overall score, spoken
//               (also in an answer window)
//   F4          the last news spoken again (also in an answer window)
// A key that presses an element does what a click on it does, through the
// element's own click (so nothing happens while it is disabled or hidden),
// and is read on the main window itself, after its focused button has had
// it: Enter and Space keep pressing that button. Nothing reaches a window
// while a dialog or box is open in front of it.
void InstallMainFormKeys(QWidget& window, const KeyTargets& targets, MainFormNews& news);

// The keys in a few words, for a player who cannot see the screen.
QString KeysGuide();

}  // namespace daradazev
