// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QScreen;
class QWidget;

namespace daradazev {

// Opens a top-level window centred on the screen: its whole frame, title
// bar and borders included, not just its client area. The frame's size is
// the window manager's to choose and is known for certain only once the
// window is up; until then the frame of a window already on the screen
// serves as the guess, and once the real frame is known the window is
// moved to the centre if the guess was off. Where the window system places
// windows itself (Wayland), asking does nothing.
void CentreOnScreen(QWidget* window, QScreen* screen);

}  // namespace daradazev
