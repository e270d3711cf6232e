// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/screen_centre.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/services/frame_extents.h"

namespace daradazev {

namespace {

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame of a window already on the screen, if any has one.
QMargins GuessedFrame(const QWidget* window) {
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible()) continue;
    const QMargins margins = FrameMargins(other);
    if (!margins.isNull()) return margins;
  }
  return {};
}

// The top-left corner of a frame of that size centred on the screen. A
// top-level window's position is that of its frame.
QPoint CentredFrameCorner(QScreen* screen, QSize frameSize) {
  QRect frame(QPoint(), frameSize);
  frame.moveCenter(screen->availableGeometry().center());
  return frame.topLeft();
}

// Waits for the window manager's frame to become known, then puts the frame
// in the centre if the guess left it elsewhere. Once only: after that the
// window is the player's to move. Where no frame comes (no window manager,
// or a platform that places windows itself), it stops waiting a while
// after the window was first shown.
class CentreOnceFramed : public QObject {
 public:
  CentreOnceFramed(QWidget* window, QScreen* screen, int watchMs) : QObject(window), screen_(screen), watchMs_(watchMs) {
    setObjectName(QStringLiteral("CentreOnceFramed"));
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (type == QEvent::Show && !watchEnds_) {
      watchEnds_ = true;
      QTimer::singleShot(watchMs_, this, [this, window] {
        window->removeEventFilter(this);
        deleteLater();
      });
    }
    if (!window->isVisible() || FrameMargins(window).isNull() || screen_ == nullptr) return false;
    const QPoint corner = CentredFrameCorner(screen_, window->frameGeometry().size());
    window->removeEventFilter(this);
    deleteLater();
    if (window->pos() != corner) window->move(corner);
    return false;
  }

 private:
  QPointer<QScreen> screen_;
  int watchMs_;
  bool watchEnds_ = false;
};

}  // namespace

void CentreOnScreen(QWidget* window, QScreen* screen, int watchMs) {
  if (screen == nullptr) return;
  QMargins frame = GuessedFrame(window);
  // The first window has no other to go by: the window manager may tell
  // the frame it will give this one before it is shown.
  if (frame.isNull()) frame = ExpectedFrameExtents(window);
  window->move(CentredFrameCorner(screen, window->size().grownBy(frame)));
  new CentreOnceFramed(window, screen, watchMs);
}

}  // namespace daradazev
