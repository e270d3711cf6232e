// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/label3d.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include "platform/controls/accessibility.h"
#include "platform/controls/system_colors.h"

namespace daradazev {

namespace {
// The shadow and highlight copies stick out one pixel on each side.
constexpr int Offset = 1;
}  // namespace

TLabel3D::TLabel3D(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), textColor_(Navy) {
  // Nothing behind the letters is painted: the band shows through.
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
  adjustSize();
}

void TLabel3D::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  adjustSize();
  update();
  NotifyNameChanged(this);
}

void TLabel3D::setTextColor(QColor color) {
  textColor_ = color;
  update();
}

namespace {
// Whole pixels above and below the baseline. Rounded up, as the classic text
// metrics do, so descenders that reach past a rounded-down descent still fit.
int AscentOf(const QFont& font) { return qCeil(QFontMetricsF(font).ascent()); }
int DescentOf(const QFont& font) { return qCeil(QFontMetricsF(font).descent()); }
}  // namespace

QSize TLabel3D::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(caption_) + 2 * Offset,
          AscentOf(font()) + DescentOf(font()) + 2 * Offset};
}

void TLabel3D::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    adjustSize();
    update();
  }
  QWidget::changeEvent(event);
}

void TLabel3D::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  // Left-aligned, vertically centred; the place of the middle copy.
  const int x = Offset;
  const int textHeight = AscentOf(font()) + DescentOf(font());
  const int baseline = (height() - textHeight) / 2 + AscentOf(font());
  painter.setPen(ButtonShadow());
  painter.drawText(x + Offset, baseline + Offset, caption_);
  painter.setPen(ButtonHighlight());
  painter.drawText(x - Offset, baseline - Offset, caption_);
  painter.setPen(textColor_);
  painter.drawText(x, baseline, caption_);
}

}  // namespace daradazev
