// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/application.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <random>

#include "platform/activation/focus_request.h"
#include "platform/help/help_viewer.h"
#include "platform/single_copy/window_activation.h"

namespace daradazev {

namespace {

struct ApplicationWindow {
  std::uint32_t handle = 0;
  // Owned by the application object, so it never outlives the event loop.
  QPointer<ActivationServer> server;
  QPointer<QWidget> mainForm;
  std::function<void()> restoreObserver;
  bool closing = false;
};

ApplicationWindow& Window() {
  static ApplicationWindow window;
  return window;
}

// Another copy asked for us: restore the window when minimised (to the
// state it had before, as maximised if it was), then bring it forward. An
// open dialog stays in front of its owner, and it is where the player's
// keys must go, so the focus that the asking copy's launch token buys goes
// to the dialog. A copy that is closing (its main window closed, it may
// still be saving) says so instead: the asking copy then waits to take its
// place rather than ending with no game left running.
bool RestoreMainForm(const std::string& token) {
  QWidget* form = Window().mainForm;
  if (Window().closing || (form != nullptr && !form->isVisible())) return false;
  if (form != nullptr) {
    if (form->isMinimized()) form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->raise();
    QWidget* target = form;
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != form) {
      form->activateWindow();
      modal->raise();
      target = modal;
    }
    RequestFocusForLaunch(target, token);
  }
  if (Window().restoreObserver) Window().restoreObserver();
  return true;
}

std::uint32_t NewHandle() {
  std::random_device source;
  std::uint32_t handle = 0;
  while (handle == 0) handle = static_cast<std::uint32_t>(source());
  return handle;
}

}  // namespace

TApplication& Application() {
  static TApplication application;
  return application;
}

bool TApplication::HelpCommand(unsigned command, std::intptr_t data) {
  if (HelpFile.empty()) return false;
  return WinHelp(QString::fromStdString(HelpFile), command, static_cast<long long>(data));
}

std::uint32_t TApplication::Handle() {
  ApplicationWindow& window = Window();
  if (window.handle == 0) {
    window.handle = NewHandle();
    if (QCoreApplication::instance() != nullptr) {
      window.server = new ActivationServer(window.handle, RestoreMainForm, QCoreApplication::instance());
    }
  }
  return window.handle;
}

void TApplication::DestroyHandle() {
  delete Window().server.data();
  Window().handle = 0;
  Window().closing = false;
}

void TApplication::SetMainForm(QWidget* form) { Window().mainForm = form; }

void TApplication::BeginClosing() { Window().closing = true; }

QWidget* TApplication::MainForm() const { return Window().mainForm; }

void TApplication::SetRestoreObserver(std::function<void()> observer) {
  Window().restoreObserver = std::move(observer);
}

}  // namespace daradazev
