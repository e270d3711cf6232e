// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

namespace daradazev {

// A panel: from the outside in a 2-pixel sunken edge, then two 2-pixel raised
// bevels, the face filled with the panel's colour and the caption centred on
// it in one line. Text colour is the palette's WindowText (kept when the panel
// is disabled, so a solved word stays readable). Never takes the focus.
//
// Children are placed in widget coordinates. The panel's client area (inside
// the sunken edge) starts at clientOrigin(), so a child meant at (x, y) of the
// client area goes to clientOrigin() + (x, y). innerRect() is the face inside
// all three rings: (6, 6, 648 x 53) in a 660 x 65 band, where the gradient goes.
class TPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setColor(QColor color);
  QColor color() const { return color_; }

  static constexpr int EdgeWidth = 2;   // the sunken edge
  static constexpr int BevelWidth = 2;  // each of the two raised bevels
  static constexpr int FrameWidth = EdgeWidth + 2 * BevelWidth;

  QPoint clientOrigin() const { return {EdgeWidth, EdgeWidth}; }
  QRect innerRect() const;

  // True when something listens to clicked(): the panel is then worked
  // like a button (keys, assistive technology).
  bool answersClicks() const;

 public slots:
  // What a click with the mouse does: clicked(), if enabled and shown.
  void click();

 signals:
  void clicked();
  void captionChanged(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  QColor color_;
  bool pressed_ = false;
};

}  // namespace daradazev
