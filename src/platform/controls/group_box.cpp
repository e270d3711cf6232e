// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/controls/accessibility.h"
#include "platform/controls/system_colors.h"

namespace daradazev {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), captionColor_(Yellow), color_(Black) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGroupBox::setCaption(const QString& caption) {
  caption_ = caption;
  update();
  NotifyNameChanged(this);
}

void TGroupBox::setCaptionColor(QColor color) {
  captionColor_ = color;
  update();
}

void TGroupBox::setColor(QColor color) {
  color_ = color;
  update();
}

int TGroupBox::topLineY() const { return QFontMetrics(font()).height() / 2 - 1; }

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  const int top = topLineY();
  // The etched look: a highlight rectangle, and over it the shadow one a
  // pixel to the left and above, each one pixel short of the box's far edges.
  // (drawRect with a one-pixel pen covers width + 1 pixels.)
  painter.setPen(ButtonHighlight());
  painter.drawRect(QRect(1, top + 1, width() - 2, height() - top - 2));
  painter.setPen(ButtonShadow());
  painter.drawRect(QRect(0, top, width() - 2, height() - top - 2));
  if (caption_.isEmpty()) return;
  const QFontMetrics metrics(font());
  const QRect captionRect(CaptionIndent, 0, metrics.horizontalAdvance(caption_), metrics.height());
  painter.fillRect(captionRect, color_);
  painter.setFont(font());
  painter.setPen(captionColor_);
  painter.drawText(captionRect.left(), metrics.ascent(), caption_);
}

}  // namespace daradazev
