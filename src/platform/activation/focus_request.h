// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace daradazev {

// Asks the desktop to give `window` the keyboard on behalf of another copy
// of the game that a launcher started, carrying that copy's launch token
// (empty when it had none; then the request is a plain activation, which
// most desktops answer by only flagging the window).
//
// Wayland: the compositor activates a window only for a token, which goes
// to it in an xdg-activation request of the game's own; the environment is
// never touched, so nothing the game starts later inherits the token.
//
// X11 and Xwayland: an _NET_ACTIVE_WINDOW request stamped with the launch
// time from the startup id, which focus stealing prevention lets through
// since the player launched after last using another window; and the
// launcher's busy cursor for that startup id ends now, as the copy that
// carried it never shows a window.
void RequestFocusForLaunch(QWidget* window, const std::string& token);

}  // namespace daradazev
