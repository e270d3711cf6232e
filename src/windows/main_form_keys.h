// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace daradazev {

class TForm1;

// The keys of the main window, each doing what a click on its element does,
// through the element's own click (so nothing happens while the element is
// disabled or hidden):
//   F2          Start (dsButton1)
//   1 to 4      the word panels Panel3 to Panel6 (main row, with or
//               without Shift, or keypad)
//   5           the bonus letters Panel7 (likewise)
//   F1          the help picture Image1
//   F3          the time left, your score and the overall score, spoken
//               (also in an answer window)
//   F4          the last news spoken again (also in an answer window)
// The keys are read on the main window itself, after its focused button has
// had them, so Enter and Space keep pressing that button, and nothing reaches
// the main window while a dialog or box is open in front of it.
void InstallMainFormKeys(TForm1& form);

// The keys in a few words, for a player who cannot see the screen.
QString KeysGuide();

}  // namespace daradazev
