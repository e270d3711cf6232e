// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QWidget;

namespace daradazev {

// The desktop's colours by role, read from the application palette so the
// game follows the user's theme.
QColor ButtonFace();
QColor ButtonShadow();
QColor ButtonHighlight();
QColor WindowText();
QColor WindowBackground();
QColor GrayText();
// The text colour that goes with the button face: where a surface takes its
// colour from the palette, its text does too, so the two always contrast.
QColor ButtonText();

// Paints `window` in the button face, its text in the button text colour.
void FillWithButtonFace(QWidget* window);

// The text colour the game draws with on surfaces of its own fixed colour
// (the Start button's pictures). A dark desktop palette has near-white text,
// which would vanish on those light pictures: there the game keeps the text
// colour of the standard light palette, the very one the desktop gives
// under its default theme.
inline const QColor GameWindowText{0, 0, 0};

// The game's fixed colours.
inline const QColor Black{0, 0, 0};
inline const QColor Yellow{255, 255, 0};
inline const QColor Aqua{0, 255, 255};
inline const QColor Blue{0, 0, 255};
inline const QColor Navy{0, 0, 128};
inline const QColor Maroon{128, 0, 0};

}  // namespace daradazev
