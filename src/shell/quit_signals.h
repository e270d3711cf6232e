// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace daradazev {

// A desktop session ends a program with SIGTERM, a terminal with SIGINT.
// Either one runs `onSignal` on the user-interface thread, from the event
// loop: a signal handler may do next to nothing itself, so it only writes a
// byte into a pipe that the loop watches.
class QuitOnSignals : public QObject {
  Q_OBJECT
 public:
  explicit QuitOnSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  ~QuitOnSignals() override;

 private:
  void Drain();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace daradazev
