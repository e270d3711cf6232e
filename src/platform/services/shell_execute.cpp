// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/shell_execute.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <set>

#include "platform/services/child_environment.h"

namespace daradazev {

namespace {

// Handlers still running. They are never destroyed while they run, since
// destroying a QProcess kills its process, and a browser started by the
// handler must outlive the game if the player closes it first.
std::set<QProcess*>& RunningHandlers() {
  static auto* running = new std::set<QProcess*>;
  return *running;
}

void Report(QObject* context, std::function<void(int)> done, int result) {
  QPointer<QObject> guard(context);
  QTimer::singleShot(0, context, [guard, done = std::move(done), result] {
    if (guard != nullptr && done) done(result);
  });
}

}  // namespace

int MissingPageResult(const std::string& address) {
  const QString text = QString::fromStdString(address).trimmed();
  if (text.isEmpty()) return SE_ERR_FNF;
  const QUrl url(text);
  QString path;
  if (url.isLocalFile()) {
    path = url.toLocalFile();
  } else if (url.scheme().isEmpty() || text.startsWith('/')) {
    path = text;
  } else {
    return 0;  // a web address: only its handler can tell
  }
  const QFileInfo page(path);
  if (page.exists()) return 0;
  return page.absoluteDir().exists() ? SE_ERR_FNF : SE_ERR_PNF;
}

int ResultOfExitCode(int exitCode) {
  switch (exitCode) {
    case 0:
      return SE_SUCCESS;
    case 1:
    case 2:
      return SE_ERR_FNF;
    case 3:
      return SE_ERR_NOASSOC;
    default:
      return SE_ERR_DDEFAIL;
  }
}

void ShellExecuteOpen(QObject* context, const std::string& address, std::function<void(int result)> done) {
  if (int missing = MissingPageResult(address); missing != 0) {
    Report(context, std::move(done), missing);
    return;
  }
  const QString program = QStandardPaths::findExecutable("xdg-open");
  if (program.isEmpty()) {
    Report(context, std::move(done), SE_ERR_NOASSOC);
    return;
  }

  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments({QString::fromStdString(address)});
  // The environment the game was started with, without its own settings.
  process->setProcessEnvironment(ChildEnvironment());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  RunningHandlers().insert(process);

  QPointer<QObject> guard(context);
  // The answer is handed on from the event loop, not from inside the
  // process's own signal, since `done` may open a modal box.
  auto finish = [process, guard, done](int result) {
    RunningHandlers().erase(process);
    process->deleteLater();
    if (guard != nullptr) Report(guard, done, result);
  };
  QObject::connect(process, &QProcess::errorOccurred, process, [process, program, finish](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // crashes arrive as finished()
    finish(QFileInfo(program).isExecutable() ? SE_ERR_OOM : SE_ERR_ACCESSDENIED);
  });
  QObject::connect(process, &QProcess::finished, process, [finish](int exitCode, QProcess::ExitStatus status) {
    finish(status == QProcess::NormalExit ? ResultOfExitCode(exitCode) : SE_ERR_DDEFAIL);
  });
  process->start();
}

}  // namespace daradazev
