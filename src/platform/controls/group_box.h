// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace daradazev {

// A group box with an etched frame: a button-shadow line with a
// button-highlight line one pixel right of and below it. The top line runs
// through the middle of the caption's height; the caption sits 8 pixels from
// the left on the box's own colour (black), breaking the top line.
class TGroupBox : public QWidget {
  Q_OBJECT
 public:
  explicit TGroupBox(const QString& caption, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setCaptionColor(QColor color);  // yellow by default
  QColor captionColor() const { return captionColor_; }
  void setColor(QColor color);  // the box's own colour, black by default
  QColor color() const { return color_; }

  static constexpr int CaptionIndent = 8;
  // Height from the top of the box to the etched top line.
  int topLineY() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor captionColor_;
  QColor color_;
};

}  // namespace daradazev
