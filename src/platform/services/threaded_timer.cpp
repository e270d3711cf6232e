// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/threaded_timer.h"

#include <memory>

namespace daradazev {

TThreadedTimer::TThreadedTimer(QObject* parent)
    : QObject(parent), alive_(std::make_shared<bool>(true)) {
  wait_.setSingleShot(true);
  wait_.setTimerType(Qt::PreciseTimer);
  connect(&wait_, &QTimer::timeout, this, &TThreadedTimer::Tick);
}

TThreadedTimer::~TThreadedTimer() {
  *alive_ = false;
}

void TThreadedTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    wait_.stop();
    return;
  }
  // Inside the handler the wait is armed once the handler has returned.
  if (!inHandler_) Arm();
}

void TThreadedTimer::setInterval(int milliseconds) {
  interval_ = milliseconds < 0 ? 0 : milliseconds;
}

void TThreadedTimer::Arm() {
  wait_.start(interval_);
}

void TThreadedTimer::Tick() {
  // A stop that came after the wait ran out but before this call was
  // dispatched still wins.
  if (!enabled_ || inHandler_) return;
  const std::shared_ptr<bool> alive = alive_;
  inHandler_ = true;
  try {
    if (OnTimer) OnTimer();
    if (*alive) emit timer();
  } catch (...) {
    // Swallowed on purpose: see OnTimer.
  }
  if (!*alive) return;
  inHandler_ = false;
  if (enabled_ && !wait_.isActive()) Arm();
}

}  // namespace daradazev
