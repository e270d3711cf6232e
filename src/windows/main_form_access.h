// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace daradazev {

class TLabel;

// A heading read together with the value labels beside it, as one text:
// "Time Left: " with 04, : and 57 is "Time Left: 04:57"; "Your Score" with
// 25, joined by ": ", is "Your Score: 25".
struct ReadAsOne {
  TLabel* heading;
  QList<TLabel*> values;
  QString joint;
};

// Presents the game screen to assistive technology (a screen reader over
// AT-SPI). The controls give their own roles, names and descriptions (see
// platform/controls/accessibility.h); this adds what only the game screen
// knows.
//
// First, as the window is built and before any of its elements:
void PresentAsGameScreen(QWidget* window);
//
// Then, with its elements:
//  - each of `texts` (the clock, each score) is one text, named after its
//    heading: the value labels are folded into it and not listed on their
//    own;
//  - those texts change their name once per change of the screen, and
//    never with an alert or on a focused element: a screen reader reads the
//    time when asked, it does not announce it every second;
//  - the elements of `appearing` (results, bonus letters and phrase) come
//    as new elements each time they show, so a running screen reader that
//    met them hidden reads them now.
void ExposeGameScreen(QWidget* window, const QList<ReadAsOne>& texts, const QList<QWidget*>& appearing);

}  // namespace daradazev
