// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle files no author meant: the game opens with the right message (or
// none) and plays on whatever the tables hold, empty entries included.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "game_fixture.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"
#include "random_player.h"
#include "test_main.h"

namespace daradazev {

namespace {

// A file's contents, or one of these stand-ins for a file that is not one.
const QByteArray Missing = QByteArrayLiteral("<missing>");
// These markers are never written as bytes; Place builds the matching kind of file instead.
const QByteArray Directory = QByteArrayLiteral("<directory>");
const QByteArray Fifo = QByteArrayLiteral("<named pipe>");
const QByteArray DevZeroLink = QByteArrayLiteral("<link to /dev/zero>");

// The generator is seeded, so a given seed always yields the same bytes and each garbage row
// repeats from run to run.
QByteArray Garbage(quint32 seed, int size) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

// Reports success for Missing without creating anything, creates the special kinds for the other
// markers, and otherwise writes the bytes as a regular file.
bool Place(const QString& path, const QByteArray& contents) {
  if (contents == Missing) return true;
  if (contents == Directory) return QDir().mkpath(path);
  if (contents == Fifo) return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
  if (contents == DevZeroLink) return QFile::link(QStringLiteral("/dev/zero"), path);
  return testing::WriteFile(path, contents);
}

// A game that hangs while it opens (a pipe without a writer, a file that
// never ends) must fail the test, not stall it until the harness gives up.
constexpr unsigned PlayLimitSeconds = 150;
// Runs as the SIGALRM handler, so it calls only write and _exit. sizeof - 1 leaves out the
// terminating NUL.
extern "C" void PlayTookTooLong(int) {
  static const char message[] = "FAIL: the game did not finish its play in time\n";
  [[maybe_unused]] const auto written = ::write(2, message, sizeof message - 1);
  ::_exit(1);
}

}  // namespace

class BrokenPuzzlesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  QString oldDir_;

 private slots:
  // Points XDG_CONFIG_HOME into the temporary directory so that config-home files stay out of the
  // user's own. The starting directory is saved because opensAndPlays changes it.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
    oldDir_ = QDir::currentPath();
  }
  void cleanupTestCase() { QDir::setCurrent(oldDir_); }

  void opensAndPlays_data() {
    QTest::addColumn<QByteArray>("daily");
    QTest::addColumn<QByteArray>("bonus");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    const QStringList accessDenied{QStringLiteral("ErrorBox: File access denied.")};
    const QStringList notFound{QStringLiteral("ErrorBox: File not found.")};
    QByteArray controls;
    // 3000 groups of 0x1A, NUL, CR, 0x1A and the byte char(i), which wraps past 255, with an LF
    // after every group whose i is a multiple of 7.
    for (int i = 0; i < 3000; ++i) controls += QByteArray("\x1a\x00\r\x1a", 4) + char(i) + (i % 7 ? "" : "\n");

    QTest::newRow("binary garbage") << Garbage(1, 300000) << Garbage(2, 50000) << none;
    QTest::newRow("empty files") << QByteArray() << QByteArray() << none;
    // A 4 MiB daily file with no line end at all, and a bonus line of 3 MiB of blanks before "x".
    QTest::newRow("one huge line") << QByteArray(4 << 20, 'Q') << QByteArray(3 << 20, ' ') + "x\n" << none;
    QTest::newRow("only line ends") << QByteArray(5000, '\n') << QByteArray(5000, '\r') << none;
    QTest::newRow("0x00 and 0x1A bytes") << controls << controls << none;
    QTest::newRow("daily file a directory") << Directory << QByteArray("abc\n") << accessDenied;
    QTest::newRow("bonus file a directory") << Garbage(3, 4000) << Directory << accessDenied;
    QTest::newRow("daily file missing") << Missing << QByteArray("abc\n") << notFound;
    QTest::newRow("bonus file missing") << QByteArray("abc\n") << Missing << notFound;
    QTest::newRow("daily file a pipe nobody writes to") << Fifo << QByteArray("abc\n") << accessDenied;
    QTest::newRow("bonus file a pipe nobody writes to") << Garbage(4, 4000) << Fifo << accessDenied;
    QTest::newRow("daily file a link to /dev/zero") << DevZeroLink << QByteArray("abc\n") << accessDenied;
    QTest::newRow("bonus file a link to /dev/zero") << Garbage(5, 4000) << DevZeroLink << accessDenied;
  }

  void opensAndPlays() {
    QFETCH(QByteArray, daily);
    QFETCH(QByteArray, bonus);
    QFETCH(QStringList, boxes);

    // Each row gets its own folder, named by its data tag, so no row sees another's files.
    const QString folder = home_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(Place(QDir(folder).filePath(DailyFileName), daily));
    QVERIFY(Place(QDir(folder).filePath(BonusFileName), bonus));
    QVERIFY(QDir::setCurrent(folder));

    // Setting DARADAZEV_RELIABILITY_SEED repeats a failing play; otherwise each run uses a new
    // seed.
    const quint32 seed = qEnvironmentVariableIsSet("DARADAZEV_RELIABILITY_SEED")
                             ? qEnvironmentVariable("DARADAZEV_RELIABILITY_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    testing::RandomPlayer player(seed, QString::fromStdString(ProgressFilePath()));
    ::signal(SIGALRM, PlayTookTooLong);
    ::alarm(PlayLimitSeconds);
    const QString failure = player.Play(250, 1);
    ::alarm(0);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The error boxes shown must match the row exactly; an empty list means none appeared.
    QCOMPARE(player.creationBoxes(), boxes);
  }
};

}  // namespace daradazev

DARADAZEV_TEST_MAIN(daradazev::BrokenPuzzlesTest)
#include "broken_puzzles_test.moc"
