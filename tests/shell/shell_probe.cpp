// A stand-in for the game that runs the real entry and guard, with a plain
// main window, and tells its test on stdout what happens to it:
//   running minimized=<0|1>           the message loop has started
//   restored minimized=<0|1>          another copy asked for us (state after)
//   active=<0|1>                      whether our window became the active one
// "--minimized" starts the window minimised.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

#include "platform/application.h"
#include "shell/entry.h"

namespace {

void Say(const char* format, int value) {
  std::printf(format, value);
  std::printf("\n");
  std::fflush(stdout);
}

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
    QTimer::singleShot(0, form, [form, minimized] {
      if (minimized) form->showMinimized();
      Say("running minimized=%d", form->isMinimized() ? 1 : 0);
    });
    return form;
  });
}
