// SPDX-License-Identifier: GPL-3.0-or-later
// Whole programs: copies of the test stand-in (the real entry and guard with
// a plain window) and of the game itself, started as separate processes on
// the offscreen platform.
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/single_copy/instance_record.h"
#include "record_reader.h"
#include "shell/check_previous.h"
#include "test_main.h"

class TestShellProcesses : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  QString runtime_;
  QString config_;
  QString work_;
  std::vector<std::unique_ptr<QProcess>> started_;

  QProcess* Start(const QString& program, const QStringList& arguments = {}, const QString& folder = {}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime_);
    environment.insert("XDG_CONFIG_HOME", config_);
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(folder.isEmpty() ? work_ : folder);
    process->setProgram(program);
    process->setArguments(arguments);
    process->start();
    started_.push_back(std::move(process));
    return started_.back().get();
  }

  // Waits for a line of the stand-in's report that starts with `start`.
  static bool WaitForLine(QProcess* process, const QByteArray& start, QByteArray* line = nullptr) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
      while (process->canReadLine()) {
        QByteArray next = process->readLine().trimmed();
        if (next.startsWith(start)) {
          if (line != nullptr) *line = next;
          return true;
        }
      }
      if (process->state() == QProcess::NotRunning) return false;
      process->waitForReadyRead(200);
    }
    return false;
  }

  static std::string RecordNameOf(const QString& program) {
    return daradazev::InstanceRecordName(QFileInfo(program).canonicalFilePath().toStdString(), ::getuid());
  }

  static void Terminate(QProcess* process) {
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    QVERIFY(process->waitForFinished(20000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
  }

  QString Probe() const { return QStringLiteral(DARADAZEV_PROBE_PATH); }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    runtime_ = home_.filePath("runtime");
    config_ = home_.filePath("config");
    work_ = home_.filePath("work");
    QVERIFY(QDir().mkpath(runtime_));
    QVERIFY(QDir().mkpath(config_));
    QVERIFY(QDir().mkpath(work_));
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The copies' runtime folder, where this test looks for their record.
    qputenv("XDG_RUNTIME_DIR", runtime_.toLocal8Bit());
  }

  void cleanup() {
    for (auto& process : started_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
      }
    }
    started_.clear();
  }

  void secondCopyHandsOverAndShowsNothing() {
    QProcess* first = Start(Probe(), {"--minimized"});
    QVERIFY(WaitForLine(first, "running minimized=1"));
    const std::string name = RecordNameOf(Probe());
    QCOMPARE(ReadRecord(name)->Count, 1);

    QElapsedTimer clock;
    clock.start();
    QProcess* second = Start(Probe());
    QVERIFY(second->waitForFinished(20000));
    // It waits for the running copy's answer for at most a second; the rest
    // is a margin for a loaded machine.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(second->readAllStandardOutput().isEmpty());  // never reached its own window

    QVERIFY(WaitForLine(first, "restored minimized=0"));
    QVERIFY(WaitForLine(first, "active=1"));
    QCOMPARE(ReadRecord(name)->Count, 1);
    Terminate(first);
  }

  // A running copy that is stopped (Ctrl-Z) or hung never answers: each
  // later copy gives up on it within its bound and ends as a hand-over
  // does, even once the stopped copy's listen queue is full.
  void copiesOfAStoppedCopyDoNotWaitForIt() {
    QProcess* first = Start(Probe());
    QVERIFY(WaitForLine(first, "running"));
    const auto pid = static_cast<pid_t>(first->processId());
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    std::vector<QProcess*> copies;
    // More than any listen queue the running copy keeps.
    for (int i = 0; i < 24; ++i) copies.push_back(Start(Probe()));
    // Each gives up on an answer after a second and on the record after
    // four more; all of them together get a generous minute and a half on
    // a loaded machine.
    QDeadlineTimer deadline(90000);
    bool allEnded = true;
    for (QProcess* copy : copies) {
      allEnded = copy->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))) && allEnded;
    }
    ::kill(pid, SIGCONT);
    QVERIFY2(allEnded, "a copy still waits for the stopped one");
    for (QProcess* copy : copies) {
      QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
      QCOMPARE(copy->exitCode(), 0);
      QVERIFY(copy->readAllStandardOutput().isEmpty());  // never reached its own window
    }
    QCOMPARE(ReadRecord(RecordNameOf(Probe()))->Count, 1);
    // Resumed, it finds their requests queued; they all gave up long ago,
    // so none of them raises the window. A request made now is carried
    // out, after whatever was queued before it.
    QProcess* fresh = Start(Probe());
    QVERIFY(fresh->waitForFinished(20000));
    QCOMPARE(fresh->exitCode(), 0);
    QVERIFY(WaitForLine(first, "restored"));
    QTest::qWait(300);
    int more = 0;
    while (first->canReadLine() || first->waitForReadyRead(0)) {
      if (!first->canReadLine()) break;
      if (first->readLine().startsWith("restored")) ++more;
    }
    QCOMPARE(more, 0);
    Terminate(first);
  }

  // A start while the running copy is closing: its Exit saves first (here a
  // slow save that holds its window), so it cannot come forward; the new
  // copy must not end as if it had, but take over once the record is free.
  void startWhileTheRunningCopyClosesTakesOver_data() {
    QTest::addColumn<int>("startAfterMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("50 ms after Exit") << 50;
    QTest::newRow("100 ms after Exit") << 100;
  }
  void startWhileTheRunningCopyClosesTakesOver() {
    QFETCH(int, startAfterMs);
    QProcess* first = Start(Probe());
    QVERIFY(WaitForLine(first, "running"));
    first->write("exit 600\n");
    QVERIFY(WaitForLine(first, "exiting"));
    QTest::qSleep(startAfterMs);
    QProcess* next = Start(Probe());
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY2(WaitForLine(next, "running"), "the new copy ended without a window: nothing is left running");
    QCOMPARE(ReadRecord(RecordNameOf(Probe()))->Count, 1);
    Terminate(next);
  }

  void copyAfterTheFirstExitsIsFirstAgain() {
    QProcess* first = Start(Probe());
    QVERIFY(WaitForLine(first, "running"));
    Terminate(first);
    QVERIFY(!ReadRecord(RecordNameOf(Probe())).has_value());

    // Arguments mean nothing to the program.
    QProcess* next = Start(Probe(), {"--help", "-x", "some file"});
    QVERIFY(WaitForLine(next, "running"));
    QCOMPARE(ReadRecord(RecordNameOf(Probe()))->Count, 1);
    Terminate(next);
  }

  void guardFailureIsReportedAndEndsWithOne() {
    // A folder where the guard's lock file belongs makes the record
    // impossible to set up.
    const std::string name = RecordNameOf(Probe());
    const QString blocker = runtime_ + QString::fromStdString(name) + ".guard";
    QVERIFY(QDir().mkpath(blocker));
    QProcess* copy = Start(Probe());
    QByteArray line;
    const bool reported = WaitForLine(copy, "application-error", &line);
    const bool finished = copy->waitForFinished(20000);
    QDir().rmdir(blocker);
    QVERIFY(reported);
    QCOMPARE(line, QByteArray("application-error Application Error|") + QByteArray::number(int(QMessageBox::Critical)) +
                       "|System Error.  Code: " + QByteArray::number(EISDIR) + ".\\n" + std::strerror(EISDIR));
    QVERIFY(finished);
    QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy->exitCode(), 1);
    QVERIFY(!copy->readAllStandardOutput().contains("running"));
    QVERIFY(!ReadRecord(name).has_value());
  }

  void copyAfterTheFirstWasKilledStarts() {
    QProcess* first = Start(Probe());
    QVERIFY(WaitForLine(first, "running"));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(20000));

    QProcess* next = Start(Probe());
    QVERIFY(WaitForLine(next, "running"));
    QCOMPARE(ReadRecord(RecordNameOf(Probe()))->Count, 1);
    Terminate(next);
  }

  void copiesInTwoFoldersRunSideBySide() {
    QStringList programs;
    for (const char* folder : {"one", "two"}) {
      QVERIFY(QDir(home_.path()).mkpath(folder));
      const QString copy = home_.filePath(QString(folder) + "/shell_probe");
      QFile::remove(copy);
      QVERIFY(QFile::copy(Probe(), copy));
      QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
      programs << copy;
    }
    QProcess* one = Start(programs[0]);
    QProcess* two = Start(programs[1]);
    QVERIFY(WaitForLine(one, "running"));
    QVERIFY(WaitForLine(two, "running"));
    QCOMPARE(ReadRecord(RecordNameOf(programs[0]))->Count, 1);
    QCOMPARE(ReadRecord(RecordNameOf(programs[1]))->Count, 1);
    // Each still guards its own program file.
    QProcess* again = Start(programs[1]);
    QVERIFY(again->waitForFinished(20000));
    QCOMPARE(again->exitCode(), 0);
    QVERIFY(WaitForLine(two, "restored"));
    Terminate(one);
    Terminate(two);
  }

  void programFileReplacedWhileRunningStillGuards() {
    QVERIFY(QDir(home_.path()).mkpath("upgraded"));
    const QString program = home_.filePath("upgraded/shell_probe");
    QFile::remove(program);
    QVERIFY(QFile::copy(Probe(), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess* old = Start(program);
    QVERIFY(WaitForLine(old, "running"));
    // An upgrade puts a new file in the old one's place.
    QVERIFY(QFile::remove(program));
    QVERIFY(QFile::copy(Probe(), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess* fresh = Start(program);
    QVERIFY(fresh->waitForFinished(20000));
    QCOMPARE(fresh->exitCode(), 0);
    QVERIFY(WaitForLine(old, "restored"));
    Terminate(old);
  }

  void copiesStartedTogetherRunOnce() {
    constexpr int kCopies = 4;
    std::vector<QProcess*> copies;
    for (int i = 0; i < kCopies; ++i) copies.push_back(Start(Probe()));
    int stopped = 0;
    QProcess* runner = nullptr;
    for (QProcess* copy : copies) {
      if (copy->waitForFinished(15000)) {
        QCOMPARE(copy->exitCode(), 0);
        QVERIFY(copy->readAllStandardOutput().isEmpty());
        ++stopped;
      } else {
        runner = copy;
      }
    }
    QCOMPARE(stopped, kCopies - 1);
    QVERIFY(runner != nullptr);
    QVERIFY(WaitForLine(runner, "running"));
    QCOMPARE(ReadRecord(RecordNameOf(Probe()))->Count, 1);
    Terminate(runner);
  }

  void gameEndsOnSigtermWithoutSaving_data() {
    QTest::addColumn<bool>("puzzles");
    QTest::newRow("with its puzzles") << true;
    QTest::newRow("puzzle files missing (error box open)") << false;
  }
  void gameEndsOnSigtermWithoutSaving() {
    QFETCH(bool, puzzles);
    const QString game = QStringLiteral(DARADAZEV_GAME_PATH);
    const QString folder = puzzles ? QStringLiteral(DARADAZEV_DATA_PATH) : work_;
    if (puzzles && !QFile::exists(folder + "/daily_encrypt.dat")) QSKIP("the puzzle pack is not built");
    const QByteArray progress = "[Config]\nScrangle=9\nBonus=4\nOverall=123\n";
    QFile file(config_ + "/daradazev.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(progress);
    file.close();
    const QDateTime written = QFileInfo(file).lastModified();

    // A record left by a game killed earlier on this machine would look
    // like our copy's; such a record blocks nobody, but it would fool the
    // wait below.
    const std::string name = RecordNameOf(game);
    QFile::remove(QString::fromStdString(daradazev::SharedObjectPath(name)));
    QProcess* running = Start(game, {}, folder);
    QVERIFY(running->waitForStarted(20000));
    QTRY_VERIFY_WITH_TIMEOUT(ReadRecord(name).has_value() && ReadRecord(name)->Count == 1, 20000);

    // A second copy of the game hands over and ends.
    QProcess* second = Start(game, {}, folder);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);

    QTest::qWait(500);  // let the first copy reach its window or its error box
    Terminate(running);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), progress);
    QCOMPARE(QFileInfo(file).lastModified(), written);
    QVERIFY(!ReadRecord(name).has_value());
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestShellProcesses)
#include "test_shell_processes.moc"
