// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QWidget;

namespace daradazev {

// The program's icon (the hand-drawn sizes from 16 to 256 pixels), the same
// on every window.
QIcon ProgramIcon();

// From now on every top-level window that shows carries the program icon,
// and those on the screen now get it at once. On X11 each window's icon is
// written to the X server straight from the compiled-in pixels, a piece at
// a time; elsewhere it is the application's window icon.
void GiveProgramIconToEveryWindow();

// A window created before GiveProgramIconToEveryWindow that must show the
// icon anyway. On X11 it needs nothing (the icon goes along when the window
// first shows), so its native window is not made early.
void SetProgramIcon(QWidget* window);

}  // namespace daradazev
