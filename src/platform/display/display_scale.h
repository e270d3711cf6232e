// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QSize>

#include <optional>

#include "platform/display/desktop_settings.h"

namespace daradazev {

// The game is laid out in fixed pixels; it grows as a whole, the way Qt
// grows every program with Xft.dpi or QT_SCALE_FACTOR: by the scale factor
// Qt draws at. What decides it, in the screen's own pixels.
struct ScaleInputs {
  double screenScale = 1.0;  // what Qt would draw at anyway (Xft.dpi, QT_SCALE_FACTOR)
  double fontPoints = 0;     // the desktop's general font; 0 when unknown
  std::optional<double> textScaling;  // GNOME's Large Text, where Qt does not follow it
  QSize available;           // the screen's available area
  QMargins frame;            // the window manager's frame round the main window
  QSize window;              // the main window's client area at scale 1
};

// Desktops' own fonts are 9 to 11 pt; a larger one grows the game by as
// much as it is larger than this.
inline constexpr double kUsualFontPoints = 11.0;

// The scale to draw the game at: the screen's, grown with a larger desktop
// font or Large Text (in steps of an eighth), then cut to the largest that
// keeps the whole framed main window on the available area, though never
// below the screen's own scale or 1, whichever is smaller.
double ChooseGameScale(const ScaleInputs& inputs);

// Before the application object exists, while the program has one thread:
// looks at the desktop from a short-lived child process with an
// application of its own (the screen, the font, the window manager's
// frame, the settings portal) and sets QT_SCALE_FACTOR for this program so
// that Qt draws the game at ChooseGameScale. A QT_SCALE_FACTOR of the
// player's own is kept and multiplied. `window` is the main window's client
// size. Where the look fails, nothing changes.
void ScaleGameToDesktop(int argc, char** argv, QSize window);

// What the desktop said while the scale was chosen (the wish for high
// contrast among it); empty where ScaleGameToDesktop did not run.
const DesktopReading& DesktopReadingAtStart();

}  // namespace daradazev
