// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ds_button.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/controls/accessibility.h"
#include "platform/controls/picture.h"
#include "platform/controls/system_colors.h"

namespace daradazev {

namespace {
QString PictureOf(TdsButton::State state) {
  switch (state) {
    case TdsButton::State::Highlight: return QStringLiteral("start_highlight.png");
    case TdsButton::State::Pressed: return QStringLiteral("start_pressed.png");
    case TdsButton::State::Normal: break;
  }
  return QStringLiteral("start_normal.png");
}
}  // namespace

TdsButton::TdsButton(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);  // moves without a button held keep the light right
  resize(PictureWidth, PictureHeight);
}

void TdsButton::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
  NotifyNameChanged(this);
}

void TdsButton::click() {
  if (isEnabled() && isVisible()) emit clicked();
}

void TdsButton::setState(State state) {
  if (state == state_) return;
  state_ = state;
  update();
}

bool TdsButton::pointerOver(const QPointF& pos) const { return rect().contains(pos.toPoint()); }

// Handled here, ahead of QWidget::event, because a disabled widget drops its
// mouse events there and the button must still light up while disabled.
bool TdsButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      if (!held_) setState(State::Highlight);
      return true;
    case QEvent::Leave:
      if (!held_) setState(State::Normal);
      return true;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!held_) setState(pointerOver(mouse->position()) ? State::Highlight : State::Normal);
      mouse->accept();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && isEnabled()) {
        held_ = true;
        setState(State::Pressed);
      }
      mouse->accept();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      mouse->accept();
      if (mouse->button() != Qt::LeftButton || !held_) return true;
      held_ = false;
      const bool over = pointerOver(mouse->position());
      setState(over ? State::Highlight : State::Normal);
      if (over && isEnabled()) emit clicked();
      return true;
    }
    case QEvent::EnabledChange:
      // Disabled in the middle of a press: the press is dropped.
      if (!isEnabled() && held_) {
        held_ = false;
        setState(underMouse() ? State::Highlight : State::Normal);
      }
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TdsButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), LoadPicture(PictureOf(state_), devicePixelRatioF()));
  // Enabled or not, the caption keeps its colour: the button only ignores
  // clicks. The pictures are the game's own and light whatever the desktop's
  // theme, so the caption takes the game's text colour, not the palette's.
  painter.setFont(font());
  painter.setPen(GameWindowText);
  const QFontMetrics metrics(font());
  const int left = (PictureWidth - metrics.horizontalAdvance(caption_)) / 2;
  const int top = (PictureHeight - metrics.height()) / 2;
  painter.drawText(left, top + metrics.ascent(), caption_);
}

}  // namespace daradazev
