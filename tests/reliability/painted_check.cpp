// SPDX-License-Identifier: GPL-3.0-or-later
#include "painted_check.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace daradazev::testing {

namespace {

// Converting both pictures to one format makes the comparison go by pixel values rather than by
// how each grab stores them.
QImage Comparable(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_RGB32); }

// How many pixels differ, and the box around them.
QString Difference(const QImage& shown, const QImage& drawn) {
  int count = 0;
  QRect box;
  // Walks the drawn picture's size and unions 1×1 rectangles. Differences at (2,3) and (5,4) give
  // "2 pixels in 2,3 4x2".
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (shown.pixel(x, y) == drawn.pixel(x, y)) continue;
      ++count;
      box |= QRect(x, y, 1, 1);
    }
  }
  return QStringLiteral("%1 pixels in %2,%3 %4x%5")
      .arg(count).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

}  // namespace

QString UnpaintedElement(QWidget& window, const QList<QWidget*>& elements) {
  // A child shown asks for its first picture one step before the others.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
  // Carries out the repaints already queued, so any difference left is a repaint nobody asked for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  // Without an exposed native window, nothing on the screen can be grabbed.
  if (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    return QStringLiteral("the window is not on the screen");
  }
  QScreen* screen = window.screen();
  if (screen == nullptr) return QStringLiteral("the window is on no screen");
  const QImage shown = Comparable(screen->grabWindow(window.winId()));
  // The pixel comparison below needs a picture of exactly the window's size. Any other size is
  // reported instead.
  if (shown.size() != window.size()) {
    return QStringLiteral("the window's picture is %1x%2, the window %3x%4")
        .arg(shown.width()).arg(shown.height()).arg(window.width()).arg(window.height());
  }
  for (QWidget* element : elements) {
    if (!element->isVisible()) continue;
    // The element's top-left corner is mapped through its parents into window coordinates.
    const QRect area(element->mapTo(&window, QPoint(0, 0)), element->size());
    // window.grab renders the area afresh. shown.copy cuts the same area out of what the screen
    // holds.
    const QImage drawn = Comparable(window.grab(area));
    const QImage onWindow = shown.copy(area);
    // Elements are checked in list order, and only the first mismatch is reported.
    if (onWindow != drawn) {
      return QStringLiteral("%1 shows another picture than it draws (%2)")
          .arg(element->objectName(), Difference(onWindow, drawn));
    }
  }
  // An empty result means every visible element matched, which is also the case for an empty list.
  return {};
}

}  // namespace daradazev::testing
