// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace daradazev {

// The token a launcher hands a program it starts, so that the desktop lets
// that program's window take the focus from whatever the player was using:
// XDG_ACTIVATION_TOKEN on Wayland, or DESKTOP_STARTUP_ID (a startup id on
// X11; some launchers put the Wayland token there too). A second copy of the
// game shows no window of its own and passes its token on to the running
// copy instead.

// Longest token passed on; launchers' tokens are far shorter.
inline constexpr std::size_t kMaxLaunchTokenLength = 255;

// True for a token worth passing on: 1 to kMaxLaunchTokenLength printable
// ASCII characters, no blanks.
bool IsUsableLaunchToken(const std::string& token);

// Keeps a copy of this process's launch token: the first usable one of
// XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID. Runs before the application
// object exists: Qt's X11 plugin removes DESKTOP_STARTUP_ID from the
// environment when it connects. The environment stays as it was.
void TakeLaunchToken();

// The token kept by TakeLaunchToken; empty when there was none or it was
// not usable.
const std::string& LaunchToken();

// The launch time a startup id carries in its "_TIME<n>" suffix, or 0 when
// it has none.
unsigned long LaunchTime(const std::string& startupId);

}  // namespace daradazev
