// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace daradazev {

// The high-contrast look, for players with low vision: white and yellow on
// black, and every edge of a control drawn in a light line. Every colour of
// that look is here and nowhere else. Text reads at 4.5:1 or more against
// what lies behind it, and an edge or the focus ring at 3:1 or more against
// the black window.
namespace high_contrast {
inline const QColor Background{0, 0, 0};
inline const QColor Text{255, 255, 255};
inline const QColor DisabledText{170, 170, 170};  // 9:1 on black
inline const QColor Edge{255, 255, 255};
// The shadow side of a raised or sunken edge: grey, still 5.3:1 on black.
inline const QColor EdgeShadow{128, 128, 128};
inline const QColor Focus{255, 255, 0};  // the 2-pixel focus ring
inline const QColor Selection{255, 255, 0};
inline const QColor SelectedText{0, 0, 0};
// The title bands: plain black behind titles in yellow.
inline const QColor BandFill{0, 0, 0};
inline const QColor Title{255, 255, 0};
}  // namespace high_contrast

// The whole program in the high-contrast look (on) or back in the desktop's
// own colours (off): the application's palette and the edges and focus ring
// of the standard controls. Call before the windows are made; the game's
// own controls read their colours when they paint.
void UseHighContrast(bool on);
bool HighContrastOn();

// What the look gives the standard controls, and their colours.
QPalette HighContrastPalette();
QString HighContrastStyleSheet();

}  // namespace daradazev
