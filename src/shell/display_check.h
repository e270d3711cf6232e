// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace daradazev {

// The one line the game writes to the console: started with no display at
// all (over SSH, on a machine without a desktop), it has no window to show
// anything in.
inline constexpr const char* NeedsDesktopMessage =
    "Daradazev needs a graphical desktop (X11 or Wayland), and none could be reached.\n";

// Reads one environment variable: empty when it is not set.
using EnvironmentReader = std::function<std::string(const char* name)>;

// True when none of the window systems the toolkit would try can be
// reached: every platform on its list (the -platform argument, else
// QT_QPA_PLATFORM, else X11 and Wayland) needs a display that is not
// there. A platform that needs none (offscreen, vnc, ...) counts as
// reachable. Decided from the environment and the arguments alone, before
// any connection is tried.
bool NoDisplay(int argc, char** argv, const EnvironmentReader& environment);
bool NoDisplay(int argc, char** argv);

// From here until DisplayFound, which follows QApplication's construction,
// a failure to bring up any window system (a display that is named but
// does not answer) ends the program with NeedsDesktopMessage and exit code
// 1 instead of the toolkit's abort; what the toolkit logs meanwhile is held
// back, and passed on once a window system is up.
void ExitQuietlyWithoutDisplay();
void DisplayFound();

}  // namespace daradazev
