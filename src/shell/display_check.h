// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QtGlobal>

namespace daradazev {

// The one line the game writes to the console: started with no display at
// all (over SSH, on a machine without a desktop), it has no window to show
// anything in.
inline constexpr const char* NeedsDesktopMessage = QT_TRANSLATE_NOOP(
    "daradazev::Entry",
    "Daradazev needs a graphical desktop (X11 or Wayland), and none could be reached.\n");

// Reads one environment variable: empty when it is not set.
using EnvironmentReader = std::function<std::string(const char* name)>;

// Whether the display of a window system answers a connection: `platform`
// is "xcb" with the X display's name, or "wayland" with the path of the
// compositor's socket.
using DisplayAnswers = std::function<bool(std::string_view platform, const std::string& display)>;

// True when none of the window systems the toolkit would try can be
// reached: every platform on its list (the -platform argument, else
// QT_QPA_PLATFORM, else X11 and Wayland) needs a display that is not named
// or does not answer. A platform that needs none (offscreen, vnc, ...)
// counts as reachable, and so does a Wayland connection handed over
// (WAYLAND_SOCKET), which only the toolkit may take.
bool NoDisplay(int argc, char** argv, const EnvironmentReader& environment, const DisplayAnswers& answers);
// The same from this program's environment, trying each display for real
// (a connection made and closed again).
bool NoDisplay(int argc, char** argv);

// From here until DisplayFound, which follows QApplication's construction,
// a window system that fails to come up all the same (its plugin missing
// or broken, an unknown platform named) ends the program with
// NeedsDesktopMessage, the toolkit's own account after it, and exit code 1
// instead of the toolkit's abort. What the toolkit logs meanwhile is held
// back so that the one line comes first; once a window system is up, it is
// passed on.
void HoldMessagesWhileConnecting();
void DisplayFound();

}  // namespace daradazev
