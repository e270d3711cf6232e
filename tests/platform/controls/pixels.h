// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for looking at what a widget shows.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QWidget>

namespace daradazev::test {

// What the widget shows, one image pixel per widget pixel.
inline QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// The bounding box of the pixels of exactly this colour (empty if none).
inline QRect BoundsOf(const QImage& image, const QColor& color) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color.rgb()) box |= QRect(x, y, 1, 1);
  return box;
}

// Text without anti-aliasing, so every text pixel has exactly the pen colour.
inline QFont Crisp(QFont font) {
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Desktop colours that no picture or fixed colour uses, so each role can be
// told apart by the pixels.
inline void UseDistinctPalette() {
  QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Button, QColor(201, 180, 150));
    palette.setColor(group, QPalette::Dark, QColor(90, 70, 50));
    palette.setColor(group, QPalette::Light, QColor(250, 240, 225));
    palette.setColor(group, QPalette::WindowText, QColor(10, 90, 20));
    palette.setColor(group, QPalette::ButtonText, QColor(10, 90, 20));
  }
  QApplication::setPalette(palette);
}

}  // namespace daradazev::test
