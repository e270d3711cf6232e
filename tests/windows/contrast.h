// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Contrast as a reader meets it, measured on pictures of the windows by the
// WCAG formula.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace daradazev::test {

inline double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double Luminance(QRgb rgb) {
  return 0.2126 * Channel(qRed(rgb)) + 0.7152 * Channel(qGreen(rgb)) + 0.0722 * Channel(qBlue(rgb));
}
// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measure {
  int textPixels = 0;
  double contrast = 0;  // the ink against the worst of what lies behind it
  QString describe() const { return QString("%1 text pixels, contrast %2").arg(textPixels).arg(contrast, 0, 'f', 2); }
};

// `with` and `without` are the same area with and without the caption. The
// ink is the text pixel that stands out most from what it covers; the
// caption's contrast is that ink's against every pixel it is drawn over.
inline Measure MeasureCaption(const QImage& with, const QImage& without) {
  Measure m;
  QRgb ink = 0;
  double best = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++m.textPixels;
      const double c = Contrast(with.pixel(x, y), without.pixel(x, y));
      if (c > best) {
        best = c;
        ink = with.pixel(x, y);
      }
    }
  }
  if (m.textPixels == 0) return m;
  // Where the text is: pixels now nearer the ink than what was there (not
  // the stretch of an underline that blanks draw longer).
  const double inkLuminance = Luminance(ink);
  m.contrast = 21;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const QRgb shown = with.pixel(x, y), behind = without.pixel(x, y);
      if (shown == behind) continue;
      if (std::abs(Luminance(shown) - inkLuminance) >= std::abs(Luminance(shown) - Luminance(behind))) continue;
      m.contrast = std::min(m.contrast, Contrast(ink, behind));
    }
  }
  return m;
}

// The places along the middle of each side of a picture (the corners may
// be rounded), each with the step that leads inward from it.
struct SidePlace {
  QPoint at;
  QPoint inward;
};
inline QList<SidePlace> SidePlaces(QSize size, double middle) {
  QList<SidePlace> places;
  const int w = size.width(), h = size.height();
  const int fromX = int(w * (1 - middle) / 2), toX = w - 1 - fromX;
  const int fromY = int(h * (1 - middle) / 2), toY = h - 1 - fromY;
  for (int x = fromX; x <= toX; ++x) {
    places.append({QPoint(x, 0), QPoint(0, 1)});
    places.append({QPoint(x, h - 1), QPoint(0, -1)});
  }
  for (int y = fromY; y <= toY; ++y) {
    places.append({QPoint(0, y), QPoint(1, 0)});
    places.append({QPoint(w - 1, y), QPoint(-1, 0)});
  }
  return places;
}

// A control's outline as the eye finds it from outside: at each place along
// the middle of each side, the pixel among the outermost `depth` that
// stands out most from the background (a soft edge's outermost pixel is
// only partly covered). The worst of those places.
inline double EdgeContrast(const QImage& control, QRgb background, int depth = 3) {
  double worst = 21;
  for (const SidePlace& place : SidePlaces(control.size(), 0.8)) {
    double best = 1;
    QPoint p = place.at;
    for (int step = 0; step < depth && control.rect().contains(p); ++step, p += place.inward) {
      best = std::max(best, Contrast(control.pixel(p), background));
    }
    worst = std::min(worst, best);
  }
  return worst;
}

// A focus ring: the pixels that change when the control takes the keys, at
// its outside, where it meets `background`. At each place along the middle
// of each side, inward from the edge (past at most `skip` pixels that did
// not change), how many pixels in a row changed to a colour at `least` or
// more against `background`. The thinnest place's count.
inline int RingWidth(const QImage& focused, const QImage& unfocused, QRgb background, double least,
                     int skip = 2) {
  int thinnest = 1000;
  for (const SidePlace& place : SidePlaces(focused.size(), 0.6)) {
    QPoint p = place.at;
    for (int step = 0; step < skip && focused.rect().contains(p) && focused.pixel(p) == unfocused.pixel(p); ++step) {
      p += place.inward;
    }
    int count = 0;
    for (; focused.rect().contains(p) && focused.pixel(p) != unfocused.pixel(p) &&
           Contrast(focused.pixel(p), background) >= least;
         p += place.inward) {
      ++count;
    }
    thinnest = std::min(thinnest, count);
  }
  return thinnest;
}

// Moves the keys to `target` with Tab, as a keyboard player does (a style
// shows the focus ring only after the keyboard has moved it). False when
// Tab never reaches it.
inline bool TabTo(QWidget* target) {
  for (int press = 0; press < 8; ++press) {
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr) return false;
    QTest::keyClick(now, Qt::Key_Tab);
    if (target->hasFocus()) return true;
  }
  return false;
}

}  // namespace daradazev::test
