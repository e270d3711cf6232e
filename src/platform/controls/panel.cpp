// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/panel.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "platform/controls/accessibility.h"
#include "platform/controls/frame3d.h"
#include "platform/controls/system_colors.h"

namespace daradazev {

// The colour is read from the palette once, here; a later palette change leaves the face as it was
// until setColor is called.
TPanel::TPanel(QWidget* parent) : QWidget(parent), color_(ButtonFace()) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
  NotifyNameChanged(this);
  emit captionChanged(caption_);
}

// Asks Qt whether any receiver is connected to clicked, so the answer follows connections as they
// are made or dropped.
bool TPanel::answersClicks() const { return isSignalConnected(QMetaMethod::fromSignal(&TPanel::clicked)); }

void TPanel::click() {
  if (isEnabled() && isVisible()) emit clicked();
}

void TPanel::setColor(QColor color) {
  color_ = color;
  update();
}

QRect TPanel::innerRect() const { return rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth); }

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = ButtonShadow();
  const QColor highlight = ButtonHighlight();
  // Each call draws one ring and returns the rect inside it: a 660 x 65 panel shrinks to 656 x 61,
  // then 652 x 57, then a 648 x 53 face at (6, 6), the same rect innerRect gives.
  QRect face = DrawFrame3D(painter, rect(), shadow, highlight, EdgeWidth);
  face = DrawFrame3D(painter, face, highlight, shadow, BevelWidth);
  face = DrawFrame3D(painter, face, highlight, shadow, BevelWidth);
  painter.fillRect(face, color_);
  if (caption_.isEmpty()) return;
  painter.setFont(font());
  // The caption keeps its colour when disabled, so a solved word stays legible.
  painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
  painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the click; a press with any other button disarms it.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press and a left release with the release inside the panel, so dragging
  // off before letting go cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && isEnabled() &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace daradazev
