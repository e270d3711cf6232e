// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon stays off the start-up path: no window has it before the
// main window first shows, and the application and the main window have it,
// in every size, right after that. Runs the real entry, which makes its own
// application object, so this is a plain program: 0 is a pass.

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "shell/entry.h"

namespace {

int failures = 0;

void Check(bool passed, const char* what) {
  std::printf("%s: %s\n", passed ? "PASS" : "FAIL", what);
  if (!passed) ++failures;
}

class PaintSeen : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool iconAtCreation = true;
  bool paintedBeforeIcon = false;
  const int exitCode = daradazev::RunGame(argc, argv, [&] {
    auto* form = new QWidget;
    form->resize(200, 100);
    iconAtCreation = !QApplication::windowIcon().isNull();
    auto* seen = new PaintSeen;
    seen->setParent(form);
    form->installEventFilter(seen);
    auto* poll = new QTimer(form);
    int waited = 0;
    QObject::connect(poll, &QTimer::timeout, form, [form, seen, poll, &paintedBeforeIcon, waited]() mutable {
      waited += 20;
      if (QApplication::windowIcon().isNull() && waited < 10000) return;
      poll->stop();
      paintedBeforeIcon = seen->painted;
      const QList<QSize> sizes = form->windowIcon().availableSizes();
      Check(!QApplication::windowIcon().isNull(), "the application has the icon once the window shows");
      Check(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)),
            "the main window shows the icon in every size from 16 to 256");
      form->close();
    });
    poll->start(20);
    return form;
  });
  Check(!iconAtCreation, "no icon is made before the main window shows");
  Check(paintedBeforeIcon, "the window is painted before the icon is set");
  Check(exitCode == 0, "the program ends with exit code 0");
  return failures == 0 ? 0 : 1;
}
