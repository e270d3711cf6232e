// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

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

// True when none of the window systems the toolkit would try can be
// reached: every platform on its list (the -platform argument, else
// QT_QPA_PLATFORM, else X11 and Wayland) needs a display that is not
// there. A platform that needs none (offscreen, vnc, ...) counts as
// reachable. Decided from the environment and the arguments alone, before
// any connection is tried.
bool NoDisplay(int argc, char** argv, const EnvironmentReader& environment);
bool NoDisplay(int argc, char** argv);

// From here until DisplayFound, which follows QApplication's construction,
// a failure to bring up any window system ends the program with
// NeedsDesktopMessage and exit code 1 instead of the toolkit's abort. What
// the toolkit logs meanwhile is held back: passed on once a window system
// is up; after the one line when none came up and the platform was named
// (QT_QPA_PLATFORM, -platform), the plugin loader's account was asked for
// (QT_DEBUG_PLUGINS) or the failure was no display refusing the connection
// (a plugin missing or broken); dropped when only a display was missing.
// `argc` and `argv` are the program's, for a -platform argument.
void ExitQuietlyWithoutDisplay(int argc, char** argv);
void DisplayFound();

}  // namespace daradazev
