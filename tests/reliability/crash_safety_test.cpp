// SPDX-License-Identifier: GPL-3.0-or-later
// Kills a process with SIGKILL at random moments while it saves progress
// again and again. Whenever it dies, the progress file must read back as
// the last save that finished or the one under way, never anything else:
// no empty, half-written or mixed file, no lost lines of the player's own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/profile/profile_text.h"
#include "progress_saver.h"
#include "puzzle/progress.h"

namespace daradazev {

namespace {

constexpr const char* OwnLines = "; the player's own notes\r\n[Window]\r\nLeft=10\r\n\r\n";
constexpr const char* TailLines = "[Sound]\r\nOn=0\r\n";

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The new files of saves beside the progress file.
QStringList Leftovers(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp"));
}

Progress Stored(std::int32_t n) {
  const Progress saved = SaverProgress(n);
  const StartLines next = AdvanceStartLines(saved.DailyStart, saved.BonusStart);
  return Progress{next.Daily, next.Bonus, n};
}

// One run of the saver, killed at a random moment: which saves began and
// finished before it died.
struct Run {
  long lastBegun = -1;
  long lastDone = -1;
};

Run SaveUntilKilled(const QString& saver, const QString& file, long first, QRandomGenerator& random) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) qFatal("pipe failed");
  const QByteArray saverPath = saver.toLocal8Bit();
  const QByteArray filePath = file.toLocal8Bit();
  const QByteArray firstText = QByteArray::number(static_cast<qlonglong>(first));
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::execl(saverPath.constData(), saverPath.constData(), filePath.constData(), firstText.constData(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);

  // Most kills land in the middle of the saving; one in eight comes while
  // the process is still starting.
  QByteArray said;
  if (random.bounded(8) != 0) {
    char buffer[256];
    pollfd waitFor{out[0], POLLIN, 0};
    if (::poll(&waitFor, 1, 30000) > 0) {
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got > 0) said.append(buffer, static_cast<int>(got));
    }
    ::usleep(random.bounded(25000));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<int>(got));
  ::close(out[0]);
  if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    qWarning("the saver ended by itself (status %d): %s", status, said.constData());
  }

  Run run;
  for (const QByteArray& line : said.split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 2) continue;
    if (words[0] == "begin") run.lastBegun = words[1].toLong();
    if (words[0] == "done") run.lastDone = words[1].toLong();
  }
  return run;
}

}  // namespace

class CrashSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  void killedWhileSaving() {
    const quint32 seed = qEnvironmentVariableIsSet("DARADAZEV_RELIABILITY_SEED")
                             ? qEnvironmentVariable("DARADAZEV_RELIABILITY_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u (set DARADAZEV_RELIABILITY_SEED to repeat)", seed);
    QRandomGenerator random(seed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(ProgressFileName);
    {
      QFile initial(file);
      QVERIFY(initial.open(QIODevice::WriteOnly));
      initial.write(QByteArray(OwnLines) + "[Config]\r\nScrangle=1\r\nBonus=1\r\nOverall=0\r\n" + TailLines);
    }
    const QString saver = QCoreApplication::applicationDirPath() + "/progress_saver";
    QVERIFY2(QFileInfo(saver).isExecutable(), qPrintable(saver));

    const int kills = qEnvironmentVariableIntValue("DARADAZEV_CRASH_KILLS") > 0
                          ? qEnvironmentVariableIntValue("DARADAZEV_CRASH_KILLS")
                          : 300;
    Progress stored{1, 1, 0};  // what the file holds now
    long next = 1;
    int killedMidSave = 0;
    for (int i = 0; i < kills; ++i) {
      const Run run = SaveUntilKilled(saver, file, next, random);
      const QByteArray bytes = ReadAll(file);
      const std::string text = bytes.toStdString();
      const QByteArray context = QByteArray("kill ") + QByteArray::number(i) + ", seed " +
                                 QByteArray::number(seed) + ", file:\n" + bytes;

      // The player's other lines survive every kill, untouched and in place.
      QVERIFY2(bytes.startsWith(OwnLines), context.constData());
      QVERIFY2(bytes.endsWith(TailLines), context.constData());
      // All three keys are there, in full.
      for (const char* key : {"Scrangle", "Bonus", "Overall"}) {
        QVERIFY2(ProfileReadString(text, "Config", key, "") != "", context.constData());
      }

      const Progress now = LoadProgress(file.toStdString());
      QList<Progress> allowed{run.lastDone >= 0 ? Stored(static_cast<std::int32_t>(run.lastDone)) : stored};
      if (run.lastBegun > run.lastDone) allowed.append(Stored(static_cast<std::int32_t>(run.lastBegun)));
      QVERIFY2(allowed.contains(now),
               qPrintable(QStringLiteral("read back %1/%2/%3, begun %4, done %5; ")
                              .arg(now.DailyStart).arg(now.BonusStart).arg(now.OverallScore)
                              .arg(run.lastBegun).arg(run.lastDone) +
                          QString::fromLatin1(context)));
      // The new file of a save killed before its rename is removed by the
      // next save: at most the last one killed is still there.
      const QStringList left = Leftovers(dir.path());
      QVERIFY2(left.size() <= 1, qPrintable(left.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::fromLatin1(context)));
      if (run.lastBegun > run.lastDone) ++killedMidSave;
      stored = now;
      next = std::max(next, std::max(run.lastBegun, run.lastDone) + 1);
    }
    qInfo("%d kills, %d of them between the start and the end of a save, %ld saves in all", kills,
          killedMidSave, next - 1);
    qInfo("%lld unfinished temporary files left beside the progress file", qlonglong(Leftovers(dir.path()).size()));
    // Without kills in the middle of a save the test would prove nothing.
    QVERIFY(killedMidSave > kills / 4);
  }
};

}  // namespace daradazev

QTEST_GUILESS_MAIN(daradazev::CrashSafetyTest)
#include "crash_safety_test.moc"
