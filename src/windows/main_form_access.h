// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace daradazev {

class TForm1;

// Presents the main window to assistive technology (a screen reader over
// AT-SPI). The controls give their own roles, names and descriptions (see
// platform/controls/accessibility.h); this adds what only the game screen
// knows:
//  - the clock is one text, "Time Left: 04:57", and each score one text
//    with its heading, "Your Score: 25", "Overall Score: 250": the value
//    labels are folded into their heading and not listed on their own;
//  - those texts change their name once per change of the screen, and
//    never with an alert or on a focused element: a screen reader reads the
//    time when asked, it does not announce it every second;
//  - the elements that appear mid-game (results, bonus letters and phrase)
//    come as new elements each time they show, so a running screen reader
//    that met them hidden reads them now.
void ExposeMainForm(TForm1& form);

}  // namespace daradazev
