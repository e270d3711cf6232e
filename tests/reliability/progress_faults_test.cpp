// SPDX-License-Identifier: GPL-3.0-or-later
// Saving progress where it cannot be saved: Exit on the real main window
// shows "Unable to write to daradazev.ini." in the error box, the window
// stays open, and the old file is kept as it was. A progress file that
// cannot be read (no regular file, such as a pipe, a link to /dev/zero or
// a socket; a file too big to be one; a disk that fails the read) is
// reported at start-up, without waiting, the game plays on the defaults,
// and the file is refused every save of the run.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "game_fixture.h"
#include "puzzle/progress.h"
#include "test_main.h"

namespace daradazev {

namespace {

enum class Fault {
  DirectoryInPlace,
  FolderNotWritable,
  FileReadOnly,
  FileReadOnlyAsRoot,
  DiskFull,
  Fifo,
  DevZeroLink,
  Socket,
  TooBig
};

// The player's file, big enough that a new copy of it cannot be written
// under the file-size limit of the disk-full case.
QByteArray OldFile() {
  QByteArray text = "[Config]\nScrangle=17\nBonus=7\nOverall=-34\n[Notes]\n";
  for (int i = 0; i < 200; ++i) text += "line" + QByteArray::number(i) + "=kept as it was, byte for byte\n";
  return text;
}
constexpr rlim_t FileSizeLimit = 2048;

// Everything in the folder, for before/after comparison: a regular file by
// its contents, anything else by its kind alone (reading a pipe or a link
// to /dev/zero would never end).
QMap<QString, QByteArray> Snapshot(const QString& folder) {
  namespace fs = std::filesystem;
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const fs::file_status status = fs::symlink_status(path.toStdString());
    QByteArray entry;
    switch (status.type()) {
      case fs::file_type::regular: entry = testing::ReadFile(path); break;
      case fs::file_type::directory: entry = "<dir>"; break;
      case fs::file_type::symlink:
        entry = "<link to " + QByteArray::fromStdString(fs::read_symlink(path.toStdString())) + ">";
        break;
      default: entry = "<special " + QByteArray::number(int(status.type())) + ">"; break;
    }
    files.insert(path, entry);
  }
  return files;
}

// A bound Unix socket's name at `path`.
bool MakeSocket(const QString& path) {
  const QByteArray name = path.toLocal8Bit();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::size_t(name.size()) >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()) + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound;
}

// What the player is told at start-up when the file could not be read.
QString UnreadableBox(const QString& file, const QString& reason) {
  return QStringLiteral("ErrorBox: Your progress could not be read from %1 (%2). The file is kept as it is: "
                        "this game starts from the first round and cannot be saved.")
      .arg(file, reason);
}

// A home with puzzle files and a configuration folder for one run.
struct GameHome {
  QTemporaryDir home;
  QString config;
  QString puzzles;
  QString file;
  GameHome() {
    config = home.filePath(QStringLiteral("config"));
    puzzles = home.filePath(QStringLiteral("puzzles"));
    file = QDir(config).filePath(ProgressFileName);
  }
  bool Make() {
    if (!home.isValid() || !QDir().mkpath(config) || !QDir().mkpath(puzzles)) return false;
    testing::WritePuzzleFiles(puzzles, 7);
    return true;
  }
  // The game's environment: this progress file, an English C library.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
  }
};

QString ExitHelper() { return QCoreApplication::applicationDirPath() + QStringLiteral("/exit_helper"); }

}  // namespace

class ProgressFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void exitKeepsOldFile_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("a directory in place of the file") << int(Fault::DirectoryInPlace);
    QTest::newRow("configuration folder not writable") << int(Fault::FolderNotWritable);
    QTest::newRow("file read-only") << int(Fault::FileReadOnly);
    QTest::newRow("file read-only, the game run by root") << int(Fault::FileReadOnlyAsRoot);
    QTest::newRow("disk full") << int(Fault::DiskFull);
    QTest::newRow("a named pipe nobody writes to") << int(Fault::Fifo);
    QTest::newRow("a link to /dev/zero") << int(Fault::DevZeroLink);
    QTest::newRow("a socket") << int(Fault::Socket);
    QTest::newRow("a file too big to be a progress file") << int(Fault::TooBig);
  }

  void exitKeepsOldFile() {
    QFETCH(int, fault);
    if (fault == int(Fault::FileReadOnlyAsRoot) && ::geteuid() != 0) {
      QSKIP("needs root: the permission bits alone keep root from writing");
    }
    // Permission bits do not stop root: as root, the game runs as the
    // unprivileged user "nobody" for these cases, or they are skipped.
    std::optional<std::pair<uid_t, gid_t>> dropTo;
    if ((fault == int(Fault::FolderNotWritable) || fault == int(Fault::FileReadOnly)) && ::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr) QSKIP("running as root without a user \"nobody\" to drop to");
      dropTo = std::pair{nobody->pw_uid, nobody->pw_gid};
    }

    // A folder handed to "nobody" must be one that user can reach: it lies
    // in the shared /tmp, not in the test's own temporary folder, which is
    // closed to everyone else.
    QTemporaryDir home(dropTo ? QStringLiteral("/tmp/progress_faults-XXXXXX")
                              : QDir(QDir::tempPath()).filePath(QStringLiteral("progress_faults-XXXXXX")));
    QVERIFY(home.isValid());
    const QString config = home.filePath(QStringLiteral("config"));
    const QString puzzles = home.filePath(QStringLiteral("puzzles"));
    QVERIFY(QDir().mkpath(config));
    QVERIFY(QDir().mkpath(puzzles));
    testing::WritePuzzleFiles(puzzles, 7);
    const QString file = QDir(config).filePath(ProgressFileName);

    if (fault == int(Fault::DirectoryInPlace)) {
      QVERIFY(QDir().mkpath(file));
      QVERIFY(testing::WriteFile(QDir(file).filePath(QStringLiteral("inside")), "mine"));
    } else if (fault == int(Fault::Fifo)) {
      QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
    } else if (fault == int(Fault::DevZeroLink)) {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (fault == int(Fault::Socket)) {
      QVERIFY(MakeSocket(file));
    } else if (fault == int(Fault::TooBig)) {
      // The player's own section first, the game's at the very end.
      QByteArray text = OldFile();
      text.insert(0, QByteArray(qsizetype(ProfileFileSizeLimit), ';') + '\n');
      QVERIFY(testing::WriteFile(file, text));
    } else {
      QVERIFY(testing::WriteFile(file, OldFile()));
    }
    if (fault == int(Fault::FolderNotWritable)) QVERIFY(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner));
    if (fault == int(Fault::FileReadOnly) || fault == int(Fault::FileReadOnlyAsRoot)) {
      QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (dropTo) {
      // A runtime folder of its own: the one the test inherited is root's,
      // and Qt would make one under /tmp and leave it there.
      QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("run"))));
      QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
      if (::chown(home.path().toLocal8Bit().constData(), dropTo->first, dropTo->second) != 0) {
        QSKIP("cannot hand the test folder to \"nobody\"");
      }
      QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) QVERIFY(::lchown(it.next().toLocal8Bit().constData(), dropTo->first, dropTo->second) == 0);
    }
    const auto before = Snapshot(config);

    QProcess game;
    game.setWorkingDirectory(puzzles);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    game.setProcessEnvironment(environment);
    if (dropTo) {
      environment.insert(QStringLiteral("HOME"), home.path());
      environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
      game.setProcessEnvironment(environment);
      const auto [uid, gid] = *dropTo;
      game.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(90);
      });
    }
    if (fault == int(Fault::Fifo) || fault == int(Fault::DevZeroLink) || fault == int(Fault::Socket)) {
      // Should the game ever read /dev/zero whole, it runs out of memory
      // here instead of taking the machine's. A game built with
      // AddressSanitizer cannot start under a cap (its shadow memory); there
      // the test's time limit alone stops it.
#ifndef __SANITIZE_ADDRESS__
      game.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_DATA, &limit);
      });
#endif
    }
    if (fault == int(Fault::DiskFull)) {
      // As a full disk looks to the game: writes beyond the limit fail with
      // EFBIG instead of killing the process.
      game.setChildProcessModifier([] {
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
      });
    }
    game.start(ExitHelper(), {});
    if (dropTo && !game.waitForStarted(60000)) {
      QSKIP("\"nobody\" cannot run the game from this build folder");
    }
    QVERIFY2(game.waitForFinished(120000), "the game did not finish");
    const QString out = QString::fromLocal8Bit(game.readAllStandardOutput());
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QVERIFY2(game.exitCode() != 90, "could not become \"nobody\"");
    // A file that cannot be read is reported first, at start-up.
    QStringList boxes;
    if (fault == int(Fault::DirectoryInPlace)) boxes << UnreadableBox(file, QStringLiteral("Is a directory"));
    if (fault == int(Fault::Fifo) || fault == int(Fault::DevZeroLink) || fault == int(Fault::Socket)) {
      boxes << UnreadableBox(file, QStringLiteral("it is not a regular file"));
    }
    if (fault == int(Fault::TooBig)) boxes << UnreadableBox(file, QStringLiteral("it is larger than 4 MB"));
    boxes << QStringLiteral("ErrorBox: Unable to write to daradazev.ini.") << QStringLiteral("open");
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), boxes);

    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The old file whole, and no half-written copy left beside it.
    QCOMPARE(Snapshot(config), before);
  }

  // The game started with EIO put into the opens of the progress file (and
  // nothing else) by strace, then Exit. A failure that passes is tried
  // again and the player's progress is read and kept; one that lasts is
  // reported, and Exit leaves the file as it was instead of writing the
  // first round and a score of 0 over it.
  void unreadableAtStart_data() {
    QTest::addColumn<QString>("when");  // strace's when=: which opens fail
    QTest::addColumn<bool>("lasting");
    QTest::newRow("EIO on the first open only") << QStringLiteral("1") << false;
    QTest::newRow("EIO on every open") << QStringLiteral("1+") << true;
  }

  void unreadableAtStart() {
    QFETCH(QString, when);
    QFETCH(bool, lasting);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) QSKIP("strace is not installed (./run test installs it)");
    if (QProcess::execute(strace, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                   QStringLiteral("true")}) != 0) {
      QSKIP("strace cannot trace a program here (ptrace is not allowed)");
    }
    GameHome home;
    QVERIFY(home.Make());
    const QByteArray players = "[Config]\nScrangle=81\nBonus=31\nOverall=4250\n";
    QVERIFY(testing::WriteFile(home.file, players));

    QProcess game;
    game.setWorkingDirectory(home.puzzles);
    QProcessEnvironment environment = home.Environment();
    // LeakSanitizer cannot run under ptrace and ends a traced program with 1.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan.isEmpty() ? QStringLiteral("detect_leaks=0") : asan + QStringLiteral(":detect_leaks=0"));
    game.setProcessEnvironment(environment);
    game.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                        QStringLiteral("-e"), QStringLiteral("trace=openat"), QStringLiteral("-e"),
                        QStringLiteral("inject=openat:error=EIO:when=") + when, QStringLiteral("-P"), home.file,
                        ExitHelper()});
    QVERIFY2(game.waitForFinished(120000), "the game did not finish");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    const QStringList out =
        QString::fromLocal8Bit(game.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lasting) {
      QCOMPARE(out, QStringList({UnreadableBox(home.file, QStringLiteral("Input/output error")),
                                 QStringLiteral("ErrorBox: Unable to write to daradazev.ini."),
                                 QStringLiteral("open")}));
    } else {
      // Read on the second try: Exit stores the place and the score it read.
      QCOMPARE(out, QStringList({QStringLiteral("closed")}));
    }
    QCOMPARE(testing::ReadFile(home.file), players);
    QCOMPARE(QDir(home.config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QString::fromLatin1(ProgressFileName)}));
  }
};

}  // namespace daradazev

DARADAZEV_TEST_GUILESS_MAIN(daradazev::ProgressFaultsTest)
#include "progress_faults_test.moc"
