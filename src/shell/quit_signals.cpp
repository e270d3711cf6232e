// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/quit_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace daradazev {

namespace {

// The pipe lives at file scope so the C signal handler can reach it; -1 in both ends means no pipe
// is open, and only one QuitOnSignals at a time can own it.
int signalPipe[2] = {-1, -1};

// It writes one byte and does nothing else, since write may be called from a handler. It saves and
// restores errno so the interrupted code never sees it change. If the pipe is full the write
// fails, and nothing is lost: one unread byte already wakes the loop.
extern "C" void NoteSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A second signal of the same kind ends a game that no longer responds.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  // If the pipe cannot be made, no handler is installed and notifier_ stays null. Signals then
  // keep their default action, and the destructor returns at once.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::Drain);
  SetHandler(SIGTERM, NoteSignal);
  SetHandler(SIGINT, NoteSignal);
}

QuitOnSignals::~QuitOnSignals() {
  if (notifier_ == nullptr) return;
  SetHandler(SIGTERM, SIG_DFL);
  SetHandler(SIGINT, SIG_DFL);
  delete notifier_;
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

// It reads until the non-blocking pipe is empty, so several signals that arrive together lead to a
// single call of onSignal_.
void QuitOnSignals::Drain() {
  char bytes[64];
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  if (onSignal_) onSignal_();
}

}  // namespace daradazev
