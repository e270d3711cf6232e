// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace daradazev {

// Gives a top-level window a title bar with nothing in it. Qt never leaves
// a window's title empty on the desktop: for an empty title it hands the
// window system the application's name instead. Here the title that the
// window system holds is emptied again each time the window's native
// window is created or shown. On a platform without window titles (the
// offscreen one) nothing happens. On native Wayland the title stays Qt's:
// Qt 6.4 has no public way to send the compositor an empty one.
void KeepTitleEmpty(QWidget* window);

}  // namespace daradazev
