// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QPainter;
class QStyleOptionButton;

namespace daradazev {

// A system push button with a picture to the left of its caption, 4 pixels
// apart, the two centred together on the button. The picture is greyed while
// the button is disabled.
class TBitBtn : public QPushButton {
  Q_OBJECT
 public:
  TBitBtn(const QString& caption, const QString& glyphResource, QWidget* parent = nullptr);

  QString glyphResource() const { return glyphResource_; }
  static constexpr int GlyphSpacing = 4;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A ring of the button's own where the style's would not show.
  void DrawFocusRing(QPainter& painter, const QStyleOptionButton& option) const;

  QString glyphResource_;
  QPixmap glyph_;  // loaded for the current device pixel ratio
};

}  // namespace daradazev
