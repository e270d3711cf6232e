// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/gradient.h"

#include <QPaintEvent>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/controls/system_colors.h"

namespace daradazev {

namespace {

// Distance of cell i from the middle of the grid, in cells: 0 for the two
// middle cells, Cells/2 - 1 for the outermost, so the centre gets exactly the
// begin colour and the corners exactly the end colour.
int CellDistance(int i) { return std::abs(2 * i - (TGradient::Cells - 1)) / 2; }

int Channel(int begin, int end, int distance, int maxDistance) {
  // Begin + (End - Begin) * t with t = distance / maxDistance, the whole
  // value cut to an integer (it is never negative, so cutting is flooring).
  return (begin * (maxDistance - distance) + end * distance) / maxDistance;
}

// A cell's colour depends only on its distance from the centre: 255
// shades, worked out once instead of three divisions per cell.
constexpr int MaxDistance = 2 * (TGradient::Cells / 2 - 1);  // t = 1 at the corners
using Shades = std::array<QRgb, MaxDistance + 1>;

Shades ShadesBetween(QColor begin, QColor end) {
  const int r0 = begin.red(), g0 = begin.green(), b0 = begin.blue();
  const int r1 = end.red(), g1 = end.green(), b1 = end.blue();
  Shades shade;
  for (int d = 0; d <= MaxDistance; ++d) {
    shade[d] = qRgb(Channel(r0, r1, d, MaxDistance), Channel(g0, g1, d, MaxDistance),
                    Channel(b0, b1, d, MaxDistance));
  }
  return shade;
}

// Which cell each pixel of a fill `size` long shows. The stretch goes out
// from the middle: the middle pixel (both middle pixels, for an even size)
// shows a middle cell and the edge pixels the edge cells, so the centre and
// the corners keep their exact colours at every size.
std::vector<int> CellIndex(int size) {
  constexpr int lastDistance = TGradient::Cells / 2 - 1;
  std::vector<int> index(size);
  const int half = (size - 1) / 2;
  for (int p = 0; p < size; ++p) {
    const int fromMiddle = std::abs(2 * p - (size - 1)) / 2;
    const int d = half > 0 ? fromMiddle * lastDistance / half : 0;
    index[p] = 2 * p < size - 1 ? lastDistance - d : TGradient::Cells / 2 + d;
  }
  return index;
}

}  // namespace

TGradient::TGradient(QWidget* parent) : QWidget(parent), begin_(Aqua), end_(Blue) {
  // Covers its whole area with opaque colour: Qt need not paint what is behind.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradient::setColorBegin(QColor color) {
  if (color == begin_) return;
  begin_ = color;
  invalidate();
}

void TGradient::setColorEnd(QColor color) {
  if (color == end_) return;
  end_ = color;
  invalidate();
}

void TGradient::invalidate() { update(); }

QImage TGradient::DiamondCells(QColor begin, QColor end) {
  QImage cells(Cells, Cells, QImage::Format_RGB32);
  const Shades shade = ShadesBetween(begin, end);
  for (int y = 0; y < Cells; ++y) {
    auto* line = reinterpret_cast<QRgb*>(cells.scanLine(y));
    const int dy = CellDistance(y);
    for (int x = 0; x < Cells; ++x) line[x] = shade[CellDistance(x) + dy];
  }
  return cells;
}

void TGradient::paintEvent(QPaintEvent* event) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (pixels.isEmpty()) return;
  // A cell's colour is the shade of its distance from the centre, which is
  // the sum of its column's and its row's distances: the fill is drawn a
  // line at a time from those, so it needs neither the 256 x 256 cells nor
  // a picture of the whole band (half a megabyte for the game's two bands,
  // kept for as long as the window lives).
  const Shades shade = ShadesBetween(begin_, end_);
  const std::vector<int> column = CellIndex(pixels.width());
  const std::vector<int> row = CellIndex(pixels.height());
  std::vector<int> columnDistance(column.size());
  for (std::size_t x = 0; x < column.size(); ++x) columnDistance[x] = CellDistance(column[x]);

  // Only the lines the paint event asks for, in device pixels, drawn a
  // line at a time: on a whole-numbered scale each lands on exactly one line
  // of device pixels, as one picture of the band drawn at the origin would
  // put it. On a fractional scale the band's own origin may fall between
  // device pixels, and the picture is resampled as a whole, so there the
  // band is drawn as one picture, made for this paint and let go after it.
  const bool wholeScale = dpr == std::floor(dpr);
  QRect wanted(QPoint(0, 0), pixels);
  if (wholeScale) {
    wanted = QRectF(QRectF(event->rect()).topLeft() * dpr, QSizeF(event->rect().size()) * dpr)
                 .toAlignedRect()
                 .intersected(wanted);
  }
  const int linesAtOnce = wholeScale ? 1 : pixels.height();
  QImage strip(pixels.width(), linesAtOnce, QImage::Format_RGB32);
  strip.setDevicePixelRatio(dpr);
  QPainter painter(this);
  for (int top = wanted.top(); top <= wanted.bottom(); top += linesAtOnce) {
    for (int i = 0; i < linesAtOnce; ++i) {
      const int rowDistance = CellDistance(row[top + i]);
      auto* target = reinterpret_cast<QRgb*>(strip.scanLine(i));
      for (int x = 0; x < pixels.width(); ++x) target[x] = shade[columnDistance[x] + rowDistance];
    }
    painter.drawImage(QPointF(0, top / dpr), strip);
  }
}

}  // namespace daradazev
