// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace daradazev {

// The desktop's colours by role, read from the application palette so the
// game follows the user's theme.
QColor ButtonFace();
QColor ButtonShadow();
QColor ButtonHighlight();
QColor WindowText();
QColor WindowBackground();
QColor GrayText();

// The game's fixed colours.
inline const QColor Black{0, 0, 0};
inline const QColor Yellow{255, 255, 0};
inline const QColor Aqua{0, 255, 255};
inline const QColor Blue{0, 0, 255};
inline const QColor Navy{0, 0, 128};
inline const QColor Maroon{128, 0, 0};

}  // namespace daradazev
