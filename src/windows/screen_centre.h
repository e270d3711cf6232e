// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QScreen;
class QWidget;

namespace daradazev {

// Opens a top-level window centred on the screen: its whole frame, title
// bar and borders included, not just its client area. The frame's size is
// the window manager's to choose: it is asked before the window is shown
// (where it answers), else the frame of a window already on the screen
// serves as the guess. The window is placed before its native window
// exists, so the window manager puts the frame's corner where asked. Once
// the real frame is known the window is moved to the centre if the guess
// was off; where no frame has come `watchMs` after the window was first
// shown, nothing waits for one any longer. Where the window system places
// windows itself (Wayland), asking does nothing.
void CentreOnScreen(QWidget* window, QScreen* screen, int watchMs = 10000);

}  // namespace daradazev
