// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace daradazev {

// The picture button: a 103 x 21 picture (normal, red while the pointer is
// over it, pressed while the left button is held on it) with its caption drawn
// over it in the widget's font. A release over it is a click. Disabled, it
// ignores presses and clicks but still lights up under the pointer. It is
// worked with the mouse only and never takes the focus.
class TdsButton : public QWidget {
  Q_OBJECT
 public:
  enum class State { Normal, Highlight, Pressed };

  explicit TdsButton(const QString& caption, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  State state() const { return state_; }

  static constexpr int PictureWidth = 103;
  static constexpr int PictureHeight = 21;

  QSize sizeHint() const override { return {PictureWidth, PictureHeight}; }

 public slots:
  // What a click with the mouse does: clicked(), if enabled and shown.
  void click();

 signals:
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setState(State state);
  bool pointerOver(const QPointF& pos) const;

  QString caption_;
  State state_ = State::Normal;
  bool held_ = false;  // left button went down on us while enabled
};

}  // namespace daradazev
