// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace daradazev {

// Light-raised title text: the caption in the button-shadow colour one pixel
// right and down, in the button-highlight colour one pixel left and up, then
// in the text colour in place. No background, no border; it sizes itself to
// its text (call adjustSize after changing caption or font).
class TLabel3D : public QWidget {
  Q_OBJECT
 public:
  explicit TLabel3D(const QString& caption, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setTextColor(QColor color);
  QColor textColor() const { return textColor_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString caption_;
  QColor textColor_;
};

}  // namespace daradazev
