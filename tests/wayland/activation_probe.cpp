// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the game on a real desktop: the real entry, guard and
// activation with a plain main window and, with "--dialog", a modal dialog
// open over it as when the player answers a word. It tells its test on
// stdout, one line each:
//   running                 its windows are up and the message loop runs (with
//                           "--dialog": the dialog is open over a main window
//                           that had the keyboard)
//   restored                another copy asked for it
//   focus <main|dialog|none>  which of its windows has the keyboard now
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/services/application.h"
#include "shell/entry.h"

namespace {

void Say(const char* line, const char* detail = nullptr) {
  std::printf(detail != nullptr ? "%s %s\n" : "%s\n", line, detail);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool withDialog = false;
  for (int i = 1; i < argc; ++i) withDialog = withDialog || std::strcmp(argv[i], "--dialog") == 0;

  return daradazev::RunGame(argc, argv, [withDialog] {
    auto* form = new QWidget;
    form->setObjectName("ProbeMainForm");
    form->setWindowTitle("Probe");
    form->resize(300, 200);
    daradazev::Application().SetRestoreObserver([] { Say("restored"); });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, form, [form](QWindow* window) {
      if (window == nullptr) {
        Say("focus", "none");
      } else if (window == form->windowHandle()) {
        Say("focus", "main");
      } else {
        Say("focus", "dialog");
      }
    });
    if (!withDialog) {
      QTimer::singleShot(0, form, [] { Say("running"); });
      return form;
    }
    // The player opens a dialog from a window that has the keyboard, and the
    // compositor hands the keyboard on to it. Shown at once, before the main
    // window has the keyboard, the dialog races the main window: on a busy
    // machine the keyboard stayed with the main window.
    auto opening = std::make_shared<QMetaObject::Connection>();
    *opening = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, form, [form, opening](QWindow* window) {
      if (window == nullptr || window != form->windowHandle()) return;
      // Once: the main window gets the keyboard back later.
      QObject::disconnect(*opening);
      auto* dialog = new QDialog(form);
      dialog->setWindowTitle("Answer");
      dialog->resize(200, 100);
      dialog->setWindowModality(Qt::ApplicationModal);
      dialog->show();
      Say("running");
    });
    return form;
  });
}
