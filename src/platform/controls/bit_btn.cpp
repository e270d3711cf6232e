// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/bit_btn.h"

#include <algorithm>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/controls/picture.h"

namespace daradazev {

TBitBtn::TBitBtn(const QString& caption, const QString& glyphResource, QWidget* parent)
    : QPushButton(caption, parent), glyphResource_(glyphResource) {}

QSize TBitBtn::sizeHint() const {
  const QSize glyph = ReadPicture(glyphResource_).size();
  const QFontMetrics metrics(font());
  const int w = glyph.width() + GlyphSpacing + metrics.horizontalAdvance(text());
  const int h = std::max(glyph.height(), metrics.height());
  return QSize(w + 16, h + 8).expandedTo(QPushButton::sizeHint());
}

void TBitBtn::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style draws the bevel and the focus; picture and caption are placed
  // here, centred together, the way the game's layout expects them.
  const QString caption = option.text;
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  if (glyph_.isNull() || glyph_.devicePixelRatio() != devicePixelRatioF())
    glyph_ = LoadPicture(glyphResource_, devicePixelRatioF());
  const QSize glyphSize = glyph_.isNull() ? QSize(0, 0) : (QSizeF(glyph_.size()) / glyph_.devicePixelRatio()).toSize();
  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(caption);
  const int spacing = glyphSize.isEmpty() || caption.isEmpty() ? 0 : GlyphSpacing;
  const int total = glyphSize.width() + spacing + textWidth;
  int x = (width() - total) / 2;
  // Pressed buttons shift their contents like the system's own.
  const int shift = isDown() || isChecked()
                        ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this)
                        : 0;
  const int shiftY = isDown() || isChecked()
                         ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)
                         : 0;
  x += shift;
  if (!glyphSize.isEmpty()) {
    const QPixmap shown = isEnabled() ? glyph_
                                      : style()->generatedIconPixmap(QIcon::Disabled, glyph_, &option);
    painter.drawPixmap(x, (height() - glyphSize.height()) / 2 + shiftY, shown);
  }
  x += glyphSize.width() + spacing;
  const QRect textRect(x, shiftY, textWidth, height());
  painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                       isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace daradazev
