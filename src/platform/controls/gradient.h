// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace daradazev {

// A diamond gradient: ColorBegin at the centre, ColorEnd at the four corners,
// lines of equal colour being diamonds. Laid out on a 256 x 256 grid of cells
// and stretched over the widget, so it follows the band when the window widens.
class TGradient : public QWidget {
  Q_OBJECT
 public:
  explicit TGradient(QWidget* parent = nullptr);

  void setColorBegin(QColor color);
  void setColorEnd(QColor color);
  QColor colorBegin() const { return begin_; }
  QColor colorEnd() const { return end_; }

  static constexpr int Cells = 256;
  // The 256 x 256 cells of the fill (format RGB32).
  static QImage DiamondCells(QColor begin, QColor end);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void invalidate();

  QColor begin_;
  QColor end_;
};

}  // namespace daradazev
