// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QMargins>
#include <QSize>

class QScreen;
class QWidget;

namespace daradazev {

// The frame the window manager will put around a top-level window that is
// not shown yet: its borders and title bar, left, top, right and bottom, in
// the window's own (logical) pixels. On X11 the window manager is asked
// about a stand-in window of the same kind, never about `window` itself:
// creating the real native window this early would make Qt place its
// client area rather than its frame. A window manager that offers
// _NET_REQUEST_FRAME_EXTENTS answers for the stand-in while it stays
// unmapped; one that only writes _NET_FRAME_EXTENTS (kwin) frames the
// stand-in mapped as a minimised window that never shows on the screen and
// stays off the taskbar. Each kind of window is asked once a run. Nothing
// where it cannot be known before the window is up: on other platforms,
// under a window manager without those hints, or with no answer within a
// short bound.
std::optional<QMargins> ExpectedFrameExtents(QWidget* window);
// The same for a window of that kind (a dialog or not) and size on that
// screen, before any widget exists.
std::optional<QMargins> ExpectedFrameExtents(bool dialog, QSize size, QScreen* screen);

}  // namespace daradazev
