// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the game that runs the real entry and guard, with a plain
// main window, and tells its test on stdout what happens to it:
//   running minimized=<0|1>           the message loop has started
//   restored minimized=<0|1>          another copy asked for us (state after)
//   active=<0|1>                      whether our window became the active one
//   application-error <title>|<icon>|<text>   the box of an error that escaped
//                                     start-up (closed with OK right away)
//   exiting                           an "exit" command arrived (below)
// "--minimized" starts the window minimised. A line "exit <ms>" on stdin
// does what the game's Exit button does: a save that holds the window for
// <ms> milliseconds (a slow disk), then the main window closes.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/services/application.h"
#include "shell/entry.h"

namespace {

void Say(const char* format, int value) {
  std::printf(format, value);
  std::printf("\n");
  std::fflush(stdout);
}

// Installed as soon as the application object exists, before the guard.
void WatchForApplicationErrors() {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != "ApplicationError") return;
    QString text = box->text();
    text.replace('\n', "\\n");
    std::printf("application-error %s|%d|%s\n", qPrintable(box->windowTitle()), int(box->icon()), qPrintable(text));
    std::fflush(stdout);
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(WatchForApplicationErrors)

}  // namespace

int main(int argc, char** argv) {
  bool minimized = false;
  for (int i = 1; i < argc; ++i) minimized = minimized || std::strcmp(argv[i], "--minimized") == 0;

  return daradazev::RunGame(argc, argv, [minimized] {
    auto* form = new QWidget;
    form->setObjectName("ProbeMainForm");
    form->setWindowTitle("Probe");
    form->resize(200, 100);
    daradazev::Application().SetRestoreObserver([form] {
      Say("restored minimized=%d", form->isMinimized() ? 1 : 0);
      QTimer::singleShot(200, form, [form] { Say("active=%d", QApplication::activeWindow() == form ? 1 : 0); });
    });
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, form);
    QObject::connect(commands, &QSocketNotifier::activated, form, [form, commands] {
      char line[64] = {};
      const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
      if (got <= 0) {
        commands->setEnabled(false);
        return;
      }
      int saveMs = 0;
      if (std::sscanf(line, "exit %d", &saveMs) != 1) return;
      Say("exiting %d", saveMs);
      QThread::msleep(static_cast<unsigned long>(saveMs));
      form->close();
    });
    QTimer::singleShot(0, form, [form, minimized] {
      if (minimized) form->showMinimized();
      Say("running minimized=%d", form->isMinimized() ? 1 : 0);
    });
    return form;
  });
}
