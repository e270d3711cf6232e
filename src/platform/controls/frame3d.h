// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace daradazev {

// Draws `width` one-pixel rings inward from `rect`: the top and left sides in
// `topLeft`, the bottom and right sides in `bottomRight` (which also owns the
// top-right and bottom-left corner pixels). Returns the rectangle left inside.
QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
                  int width);

}  // namespace daradazev
