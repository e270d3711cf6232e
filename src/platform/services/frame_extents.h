// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

class QWidget;

namespace daradazev {

// The frame the window manager will put around a top-level window that is
// not shown yet: its borders and title bar, left, top, right and bottom.
// On X11 a window manager that offers it answers a request for the frame's
// size before the window is mapped, so the window can open where it
// belongs. Empty where it cannot be known before the window is up: on
// other platforms, under a window manager without that request, or with no
// answer within a short bound.
QMargins ExpectedFrameExtents(QWidget* window);

}  // namespace daradazev
