// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWindow;

namespace daradazev {

// Asks the Wayland compositor to activate `window` for the activation
// token a launcher handed to the game (xdg_activation_v1.activate), on the
// connection Qt's windows live on. Qt 6.4 passes a token over only from
// the environment, which another thread may be reading at the same moment;
// this sends the request itself and leaves the environment alone.
//
// False when nothing was sent: not running on Wayland, the window has no
// surface yet, the token is empty, or the compositor does not offer
// xdg-activation.
bool SendWaylandActivation(QWindow* window, const std::string& token);

}  // namespace daradazev
