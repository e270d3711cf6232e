// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QTimer>

namespace daradazev {

// The clock's tick source. A tick is a wait of one period that starts again
// only after the previous tick's handler has returned, so ticks never pile
// up, never overlap and never catch up. Ticks run on the UI thread and are
// delivered from inside modal loops too (dialogs and message boxes), except
// while the tick's own handler runs.
class TThreadedTimer : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
  Q_PROPERTY(int Interval READ interval WRITE setInterval)

 public:
  static constexpr int DefaultInterval = 1000;

  explicit TThreadedTimer(QObject* parent = nullptr);
  ~TThreadedTimer() override;

  // Starting a stopped timer begins a fresh period; starting a running one
  // changes nothing. Stopping ends the ticks at once: no tick that was
  // already due reaches the handler afterwards.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Milliseconds per period. Takes effect with the next period.
  void setInterval(int milliseconds);
  int interval() const { return interval_; }

  // Runs on every tick. Anything it throws is swallowed: a tick has nobody
  // to report to, and the timer stays as the handler left it.
  std::function<void()> OnTimer;

 signals:
  // Emitted on every tick, after OnTimer.
  void timer();

 private:
  void Tick();
  void Arm();

  QTimer wait_;
  bool enabled_ = false;
  bool inHandler_ = false;
  int interval_ = DefaultInterval;
  // Cleared by the destructor, so a handler that ends up destroying the
  // timer (closing its window) returns without touching it again.
  std::shared_ptr<bool> alive_;
};

}  // namespace daradazev
