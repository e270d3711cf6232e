// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QSize>

class QWidget;

namespace daradazev {

// The program from start to stop, in its fixed order: the application and
// its hidden application window, the single-instance guard (limit 1), the
// title and help file, the main window from `createMainForm`, the message
// loop; then the windows are destroyed, the guard gives back this copy's
// count and the help viewer is told to quit. Returns the exit code: 0 after
// a normal end or a hand-over to the running copy, 1 when an error escapes
// start-up itself. SIGTERM and SIGINT close the main window as its close box
// does. Given the main window's client size, the game is first scaled to
// the desktop (display_scale.h): it grows with a larger desktop font and
// stays on the screen.
int RunGame(int& argc, char** argv, const std::function<QWidget*()>& createMainForm,
            QSize mainFormSize = QSize());

}  // namespace daradazev
