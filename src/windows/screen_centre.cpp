// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/screen_centre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/x11/frame_extents.h"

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
  const QRect area = screen->availableGeometry();
  QRect frame(QPoint(), frameSize);
  frame.moveCenter(area.center());
  // A window larger than the area keeps its title bar and its left edge on
  // it: the part that is cut is the bottom or the right, never the handle.
  frame.moveTop(std::max(frame.top(), area.top()));
  frame.moveLeft(std::max(frame.left(), area.left()));
  return frame.topLeft();
}

// Waits for the window manager's frame to become known, then puts the frame
// in the centre if the guess left it elsewhere. Once only: after that the
// window is the player's to move. A frame that comes without moving the
// client area brings no event, so it is also looked for a few times in
// the first moments. Where no frame comes (no window manager, or a platform
// that places windows itself), it stops waiting a while after the window
// was first shown: at the first look or event after that.
class CentreOnceFramed : public QObject {
 public:
  CentreOnceFramed(QWidget* window, QScreen* screen, int watchMs)
      : QObject(window), window_(window), screen_(screen), watchMs_(watchMs) {
    setObjectName(QStringLiteral("CentreOnceFramed"));
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return false;
    if (type == QEvent::Show && !shownAt_.isValid()) {
      shownAt_.start();
      lookAgain_.setInterval(kLookAgainMs);
      connect(&lookAgain_, &QTimer::timeout, this, [this] {
        // Only in the first moments: an idle game does not wake for it.
        if (++looks_ > kLooks) lookAgain_.stop();
        if (watchOver()) return;
        centreIfFramed();
      });
      lookAgain_.start();
    }
    // No timer waits for the end of the watch, so an idle game never wakes
    // for it: the first event after it ends the watch.
    if (watchOver()) return false;
    centreIfFramed();
    return false;
  }

 private:
  static constexpr int kLookAgainMs = 50;
  static constexpr int kLooks = 30;

  void centreIfFramed() {
    if (done_ || window_ == nullptr || screen_ == nullptr || !window_->isVisible()) return;
    if (FrameMargins(window_).isNull()) return;
    const QPoint corner = CentredFrameCorner(screen_, window_->frameGeometry().size());
    finish();
    if (window_->pos() != corner) window_->move(corner);
  }

  // True, and the watch ended, once the time to wait for a frame is up.
  bool watchOver() {
    if (!shownAt_.isValid() || shownAt_.elapsed() < watchMs_) return false;
    finish();
    return true;
  }

  void finish() {
    if (done_) return;
    done_ = true;
    lookAgain_.stop();
    if (window_ != nullptr) window_->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> window_;
  QPointer<QScreen> screen_;
  QTimer lookAgain_;
  int watchMs_;
  QElapsedTimer shownAt_;
  bool done_ = false;
  int looks_ = 0;
};

}  // namespace

void CentreOnScreen(QWidget* window, QScreen* screen, int watchMs) {
  if (screen == nullptr) return;
  // The window manager's own word for a window of this kind first; else the
  // frame of a window already on the screen.
  const std::optional<QMargins> expected = ExpectedFrameExtents(window);
  const QMargins frame = expected ? *expected : GuessedFrame(window);
  // Moved before its native window exists, a window is placed by its frame's
  // corner (north-west gravity), whatever size the frame turns out to have.
  window->move(CentredFrameCorner(screen, window->size().grownBy(frame)));
  new CentreOnceFramed(window, screen, watchMs);
}

}  // namespace daradazev
