// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace daradazev {

class TPanel;

// What assistive technology (a screen reader over AT-SPI) finds in our
// drawing controls. Qt would present each as a nameless client area; these
// give them their roles and texts:
//  - a panel that answers clicks, the Start button and a clickable picture
//    are push buttons whose press action clicks them;
//  - a panel that does not is a static text (or a bare pane when empty);
//  - a push button with a picture reads as Qt reads a push button;
//  - no press action works behind an open dialog (TakesInputNow);
//  - the raised title is a static text, the group box a grouping;
//  - a name is the accessibleName when one is set, else the caption (for a
//    picture, its hint text); a description is the accessibleDescription,
//    else the hint text, whether or not the hint is shown at the moment.
// Installed as the program loads: Qt keeps the first interface it makes for
// a widget, and it may make one as soon as the widget is created.
// Tells assistive technology that `w`'s name has changed, unless it has a
// fixed accessibleName. Called by the controls when their caption changes.
void NotifyNameChanged(QWidget* w);

// True when `w` may be worked now: no modal window other than its own is
// open. The same rule holds for the keys, the mouse and a screen reader's
// press action, which Qt would otherwise carry out behind an open dialog.
bool TakesInputNow(const QWidget* w);

// The key that does what a click on `w` does, offered with its press action.
void SetAccessibleShortcut(QWidget* w, const QString& key);
QString AccessibleShortcut(const QWidget* w);

// `label` names `labelled`: the labelled widget's accessible name follows
// the panel's caption (as `spoken` words it, when given), and the panel says
// whom it labels.
void LabelWith(QWidget* labelled, TPanel* label,
               std::function<QString(const QString&)> spoken = {});

}  // namespace daradazev
