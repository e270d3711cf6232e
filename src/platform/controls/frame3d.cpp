// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/frame3d.h"

#include <QPainter>

namespace daradazev {

QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
                  int width) {
  // Stops once the rectangle has shrunk to nothing, so a width over half the smaller side draws no
  // inverted rings.
  for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Top and left stop one pixel short of the far corners, which the right and bottom fills then
    // paint in bottomRight.
    painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), topLeft);          // top
    painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), topLeft);          // left
    painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), bottomRight);          // right
    painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), bottomRight);          // bottom
    // Example: a 10 x 10 rect with width 2 returns the 6 x 6 rect inside.
    rect.adjust(1, 1, -1, -1);
  }
  return rect;
}

}  // namespace daradazev
