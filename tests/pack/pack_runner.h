// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Runs the built daradazev-pack and keeps everything it said.
struct PackRun {
  int exitCode = -1;
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  QByteArray out;
  QByteArray err;
};

inline PackRun RunPack(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(PACK_TOOL), arguments);
  PackRun run;
  // Generous: the machine may be busy building other targets.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    qWarning("daradazev-pack did not finish");
    return run;
  }
  run.exitCode = process.exitCode();
  run.exitStatus = process.exitStatus();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}
