// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/entry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>

#include "build_settings.h"
#include "platform/controls/fonts.h"
#include "platform/display/display_scale.h"
#include "platform/services/application.h"
#include "platform/services/child_environment.h"
#include "platform/activation/launch_token.h"
#include "platform/icon/program_icon.h"
#include "shell/check_previous.h"
#include "shell/display_check.h"
#include "shell/quit_signals.h"
#include "shell/translations.h"
#include "platform/language/ui_language.h"

namespace daradazev {

namespace {

// Once the main window has closed, a copy started now takes over: another
// copy's request is answered "closing", and the record is given back before
// the windows are destroyed.
void GiveUpPlace() {
  Application().BeginClosing();
  ReleaseInstance();
}

// Closing the main window ends the game even while other top-level windows
// (the help viewer) are still open.
class EndWithMainForm : public QObject {
 public:
  explicit EndWithMainForm(QWidget* form) : QObject(form), form_(form) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::Close) {
      QPointer<QWidget> form = form_;
      QTimer::singleShot(0, qApp, [form] {
        if (form == nullptr || !form->isVisible()) {
          GiveUpPlace();
          QCoreApplication::exit(0);
        }
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> form_;
};

// An error that escapes start-up: the framework's last-resort box.
void ShowApplicationError(const char* text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("daradazev::Entry", "Application Error"),
                  QString::fromLocal8Bit(text), QMessageBox::Ok);
  box.setObjectName("ApplicationError");
  box.exec();
}

void Stop() {
  ReleaseInstance();
  Application().HelpCommand(HELP_QUIT, 0);
  Application().DestroyHandle();
}

}  // namespace

int RunGame(int& argc, char** argv, const std::function<QWidget*()>& createMainForm,
            QSize mainFormSize) {
  // Read before Qt connects to the display (its X11 plugin takes the startup
  // id out of the environment): a second copy passes it on to the first.
  TakeLaunchToken();
  // Without a desktop there is no window to report anything in, and the
  // toolkit would abort with a core: the displays it would try are tried
  // here first, each connected to and let go. This comes before the
  // single-instance guard, which needs the application object: a copy that
  // cannot show a window never touches the shared record.
  if (NoDisplay(argc, argv)) {
    std::fputs(EarlyTranslation("daradazev::Entry", NeedsDesktopMessage).c_str(), stderr);
    return 1;
  }
  // Every clock tick redraws the same few labels. Drawing through X shared
  // memory makes Qt wait for the server to finish reading the last frame
  // before it draws over it again: a second wake-up every second, and one
  // for Qt's X thread too. Plain image uploads cost nothing at this window's
  // size, so the game does without shared memory.
  // Qt reads the setting while it connects to the display. It is set now,
  // while this is the only thread, and stays: the programs the game starts
  // (the browser) get the environment as it was through ChildEnvironment.
  SetForThisProgramOnly("QT_XCB_NO_MITSHM", "1");
  // Qt takes its scale as the application starts: chosen first, from a
  // look at the desktop.
  if (!mainFormSize.isEmpty()) ScaleGameToDesktop(argc, argv, mainFormSize);
  // Qt takes its own platform arguments (-platform, -display, ...) out of
  // argv. The game's own options, such as --round-minutes, stay in
  // QCoreApplication::arguments() for the window that reads them; anything
  // else is ignored.
  // A window system that fails all the same ends the start-up here.
  HoldMessagesWhileConnecting();
  QApplication application(argc, argv);
  DisplayFound();
  QApplication::setApplicationName("daradazev");
  QGuiApplication::setDesktopFileName("daradazev");
  // Before the first window or box is made: each takes the icon as it is
  // created, every size at once.
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setQuitOnLastWindowClosed(false);
  // Before the first window or box: every text comes out in the player's
  // language from the start.
  InstallTranslations(TranslationsFolder(), MessageLanguages());

  // Before the main window exists (its creation may show an error box),
  // a signal ends that box and the start-up, and the loop never runs.
  bool quitBeforeLoop = false;
  QuitOnSignals quitOnSignals([&quitBeforeLoop] {
    if (QWidget* form = Application().MainForm(); form != nullptr && !quitBeforeLoop) {
      form->close();
    } else {
      quitBeforeLoop = true;
      QCoreApplication::exit(0);
    }
  });

  QPointer<QWidget> form;
  try {
    if (CheckPreviousInstance(Application().Handle(), 1)) {
      Stop();
      return 0;
    }

    InstallGameFonts();
    Application().Title = build::ApplicationTitle;
    Application().HelpFile = LocalizedFilePath(QString::fromUtf8(build::HelpFilePath)).toStdString();

    form = createMainForm();
    Application().SetMainForm(form);
    new EndWithMainForm(form);
  } catch (const std::exception& error) {
    delete form.data();
    ShowApplicationError(error.what());
    Stop();
    return 1;
  }

  if (!quitBeforeLoop) {
    form->show();
    QApplication::exec();
  }

  // A copy started meanwhile waits for the record, so it is given up first;
  // then the windows (the clock's timer, which ticks on this thread, stops
  // with the main window), then the help viewer and the application window.
  GiveUpPlace();
  Application().SetMainForm(nullptr);
  delete form.data();
  Stop();
  return 0;
}

}  // namespace daradazev
