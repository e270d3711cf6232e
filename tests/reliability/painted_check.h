// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace daradazev::testing {

// Whether the window shows what its elements would draw now. What a window
// shows is what its backing store holds: the picture left by the last
// repaint, which the platform puts on the screen. A caption changed without
// a repaint leaves the old picture there, while the element itself, drawn
// afresh, shows the new one.
//
// Repaints already asked for are carried out first, so what still differs
// is a repaint nobody asked for. Hidden elements are not looked at. Returns
// a description of the first element that differs, or an empty text.
QString UnpaintedElement(QWidget& window, const QList<QWidget*>& elements);

}  // namespace daradazev::testing
