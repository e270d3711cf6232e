// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/gradient.h"

#include <QPainter>
#include <array>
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

void TGradient::invalidate() {
  cells_ = QImage();
  scaled_ = QImage();
  update();
}

namespace {

// Both bands use the same colours: the second one shares the first one's
// cells (QImage is shared on copy) instead of computing 65536 of them again.
QImage SharedDiamondCells(QColor begin, QColor end) {
  static QRgb lastBegin = 0, lastEnd = 0;
  static QImage last;
  if (last.isNull() || lastBegin != begin.rgb() || lastEnd != end.rgb()) {
    last = TGradient::DiamondCells(begin, end);
    lastBegin = begin.rgb();
    lastEnd = end.rgb();
  }
  return last;
}

}  // namespace

QImage TGradient::DiamondCells(QColor begin, QColor end) {
  QImage cells(Cells, Cells, QImage::Format_RGB32);
  constexpr int maxDistance = 2 * (Cells / 2 - 1);  // t = 1 at the corners
  const int r0 = begin.red(), g0 = begin.green(), b0 = begin.blue();
  const int r1 = end.red(), g1 = end.green(), b1 = end.blue();
  // A cell's colour depends only on its distance from the centre: 255
  // shades, worked out once instead of three divisions per cell.
  std::array<QRgb, maxDistance + 1> shade;
  for (int d = 0; d <= maxDistance; ++d) {
    shade[d] = qRgb(Channel(r0, r1, d, maxDistance), Channel(g0, g1, d, maxDistance),
                    Channel(b0, b1, d, maxDistance));
  }
  for (int y = 0; y < Cells; ++y) {
    auto* line = reinterpret_cast<QRgb*>(cells.scanLine(y));
    const int dy = CellDistance(y);
    for (int x = 0; x < Cells; ++x) line[x] = shade[CellDistance(x) + dy];
  }
  return cells;
}

void TGradient::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (pixels.isEmpty()) return;
  if (scaled_.size() != pixels || scaled_.devicePixelRatio() != dpr) {
    if (cells_.isNull()) cells_ = SharedDiamondCells(begin_, end_);
    // Nearest cell per pixel: the stretch keeps the exact colours at the
    // centre and corners and costs one lookup per pixel.
    const std::vector<int> column = CellIndex(pixels.width());
    const std::vector<int> row = CellIndex(pixels.height());
    scaled_ = QImage(pixels, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
      const auto* source = reinterpret_cast<const QRgb*>(cells_.constScanLine(row[y]));
      auto* target = reinterpret_cast<QRgb*>(scaled_.scanLine(y));
      for (int x = 0; x < pixels.width(); ++x) target[x] = source[column[x]];
    }
    scaled_.setDevicePixelRatio(dpr);
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), scaled_);
}

}  // namespace daradazev
