// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard on a machine with another local user: the game
// runs as one user, and a second user plants files, links, folders and held
// locks wherever the guard looks (the runtime folder, its own folder under
// /tmp) or points XDG_RUNTIME_DIR somewhere it must not trust. The player's
// game must come up all the same, hand over only to the player's own copy,
// and leave the other user's things as they were.
//
// Needs root, to act as the two users. They are plain numbers with no
// account on the machine (setpriv needs none), each with a home folder of
// its own that the test makes and removes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shell/check_previous.h"
#include "test_main.h"

namespace {

// Generous for a loaded two-core machine: the guard itself gives up on any
// lock after a few seconds.
constexpr int kUpWithinMs = 30000;

struct User {
  uid_t uid = 0;
  gid_t gid = 0;
};

// What another user's thing looked like, to tell whether it was touched.
struct Snapshot {
  bool exists = false;
  struct stat info {};
  QByteArray content;  // file bytes, link target, or folder listing

  bool operator==(const Snapshot& other) const {
    return exists == other.exists && (!exists || (info.st_ino == other.info.st_ino &&
                                                  info.st_uid == other.info.st_uid &&
                                                  info.st_mode == other.info.st_mode &&
                                                  info.st_size == other.info.st_size &&
                                                  info.st_mtim.tv_sec == other.info.st_mtim.tv_sec &&
                                                  info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec &&
                                                  content == other.content));
  }
};

Snapshot Take(const QString& path) {
  Snapshot shot;
  const QByteArray native = QFile::encodeName(path);
  shot.exists = ::lstat(native.constData(), &shot.info) == 0;
  if (!shot.exists) return shot;
  if (S_ISLNK(shot.info.st_mode)) {
    shot.content = QFile::encodeName(QFile::symLinkTarget(path));
  } else if (S_ISDIR(shot.info.st_mode)) {
    shot.content = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System).join('\n').toUtf8();
  } else {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) shot.content = file.readAll();
  }
  return shot;
}

// A user id (and the same group id) that no account on this machine has.
std::optional<User> UnusedIds(uid_t from) {
  for (uid_t id = from; id < from + 1000; ++id) {
    if (::getpwuid(id) == nullptr) return User{id, id};
  }
  return std::nullopt;
}

bool Own(const QString& path, const User& user, mode_t mode) {
  const QByteArray native = QFile::encodeName(path);
  return ::lchown(native.constData(), user.uid, user.gid) == 0 && ::chmod(native.constData(), mode) == 0;
}

void RemoveAsRoot(const QString& path) {
  QFileInfo info(path);
  if (info.isSymLink() || info.isFile()) {
    QFile::remove(path);
  } else if (info.isDir()) {
    QDir(path).removeRecursively();
  } else if (info.exists() || QFileInfo(path).isSymLink()) {
    QFile::remove(path);
  }
  // A pipe or socket: QFileInfo knows neither.
  ::unlink(QFile::encodeName(path).constData());
}

}  // namespace

class TestGuardOtherUsers : public QObject {
  Q_OBJECT

 private:
  User player_;
  User other_;
  std::unique_ptr<QTemporaryDir> root_;
  QString program_;        // the player's copy of the stand-in
  QString playerHome_;
  QString otherHome_;
  QString playerRuntime_;  // the player's private runtime folder
  QString precious_;       // a file of the player's that links point at
  QString otherRuntime_;   // the other user's own runtime folder
  QString otherOpen_;      // a folder of the other user's, open to all
  QString recordStem_;     // the record's name without its slash
  QString fallback_;       // the player's folder under /tmp
  QString session_;        // /run/user/<player's uid>
  bool madeRunUser_ = false;
  std::vector<std::unique_ptr<QProcess>> started_;

  QProcess* RunAs(const User& user, const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(root_->path());
    process->setProgram("setpriv");
    process->setArguments(QStringList{"--reuid", QString::number(user.uid), "--regid", QString::number(user.gid),
                                      "--clear-groups", "--", program} +
                          arguments);
    process->start();
    started_.push_back(std::move(process));
    return started_.back().get();
  }

  // The player's game; `runtime` is XDG_RUNTIME_DIR, or none when empty.
  QProcess* StartGame(const QString& runtime) {
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", playerHome_);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (!runtime.isEmpty()) environment.insert("XDG_RUNTIME_DIR", runtime);
    return RunAs(player_, program_, {}, environment);
  }

  // A shell script run as the other user with the given arguments.
  QProcess* Other(const QString& script, const QStringList& arguments) {
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", otherHome_);
    return RunAs(other_, "/bin/sh", QStringList{"-c", script, "sh"} + arguments, environment);
  }

  static bool WaitForLine(QProcess* process, const QByteArray& start, int timeoutMs = kUpWithinMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      while (process->canReadLine()) {
        if (process->readLine().trimmed().startsWith(start)) return true;
      }
      if (process->state() == QProcess::NotRunning && !process->canReadLine()) return false;
      process->waitForReadyRead(100);
    }
    return false;
  }

  // Plants `kind` at `path` as the other user; true once it is in place
  // (and, for a held lock, held).
  bool Plant(const QString& kind, const QString& path) {
    const QString holders = path + ".holders";
    QString script;
    QStringList arguments{path};
    if (kind == "readable file") {
      script = "umask 022; printf 'not yours\\n' > \"$1\"";
    } else if (kind == "unreadable file") {
      script = "umask 077; printf 'not yours\\n' > \"$1\"";
    } else if (kind == "file open to all") {
      script = "umask 0; printf 'not yours\\n' > \"$1\"";
    } else if (kind == "shared lock" || kind == "exclusive lock") {
      // On a file anyone may open, so that anyone could wait for it.
      script = QString("umask 0; printf 'not yours\\n' > \"$1\"; "
                       "exec flock -o %1 \"$1\" sh -c 'echo held; exec cat'")
                   .arg(kind == "shared lock" ? "-s" : "-x");
    } else if (kind == "forged record") {
      // Window 0x1234, Count 1, and a live holder.
      script = "umask 0; printf '\\064\\022\\000\\000\\001\\000\\000\\000' > \"$1\"; "
               "exec flock -o -s \"$2\" sh -c 'echo held; exec cat'";
      arguments << holders;
    } else if (kind == "link to the player's file") {
      script = "ln -s \"$2\" \"$1\"";
      arguments << precious_;
    } else if (kind == "link to the player's folder") {
      script = "ln -s \"$2\" \"$1\"";
      arguments << playerRuntime_;
    } else if (kind == "open folder") {
      script = "umask 0; mkdir \"$1\"";
    } else if (kind == "link to an open folder") {
      script = "ln -s \"$2\" \"$1\"";
      arguments << otherOpen_;
    } else {
      qWarning("unknown kind %s", qPrintable(kind));
      return false;
    }
    QProcess* planter = Other(script, arguments);
    if (kind.endsWith("lock") || kind == "forged record") return WaitForLine(planter, "held");
    return planter->waitForFinished(kUpWithinMs) && planter->exitCode() == 0;
  }

  // Plants into a folder of the player's, as if the other user had found it
  // open for a moment: only root can let them in now.
  bool PlantInto(const QString& folder, const QString& kind, const QString& path) {
    const QByteArray native = QFile::encodeName(folder);
    if (::chmod(native.constData(), 0777) != 0) return false;
    const bool planted = Plant(kind, path);
    return ::chmod(native.constData(), 0700) == 0 && planted;
  }

  // A folder of `user`'s with `mode`, made afresh.
  bool MakeFolder(const QString& path, const User& user, mode_t mode) {
    RemoveAsRoot(path);
    return QDir().mkpath(path) && Own(path, user, mode);
  }

  void StopAll() {
    for (auto& process : started_) {
      if (process->state() != QProcess::NotRunning) {
        process->closeWriteChannel();  // lets a lock holder go
        if (!process->waitForFinished(200)) {
          process->kill();
          process->waitForFinished(10000);
        }
      }
    }
    started_.clear();
  }

  QString RecordIn(const QString& folder) const { return folder + "/" + recordStem_; }

  // True when `folder` holds nothing of the guard's.
  bool NoGuardFilesIn(const QString& folder) const {
    return QDir(folder).entryList({recordStem_ + "*"}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty();
  }

  // Starts the game twice: the second copy either hands over to the first
  // or, when the guard stood aside, runs as well.
  void TwoCopies(const QString& firstRuntime, const QString& secondRuntime, bool guarded) {
    QElapsedTimer clock;
    clock.start();
    QProcess* first = StartGame(firstRuntime);
    QVERIFY2(WaitForLine(first, "running"), first->readAllStandardError().constData());
    qInfo("the game was up after %lld ms", static_cast<long long>(clock.elapsed()));

    QProcess* second = StartGame(secondRuntime);
    if (guarded) {
      QVERIFY(second->waitForFinished(kUpWithinMs));
      QCOMPARE(second->exitStatus(), QProcess::NormalExit);
      QCOMPARE(second->exitCode(), 0);
      QVERIFY(second->readAllStandardOutput().isEmpty());  // never reached a window of its own
      QVERIFY(WaitForLine(first, "restored"));
    } else {
      QVERIFY2(WaitForLine(second, "running"), second->readAllStandardError().constData());
    }
  }

 private slots:
  void initTestCase() {
    if (::geteuid() != 0) {
      QSKIP("needs root to run the game and another local user as two users of their own; "
            "run it as root (as CI does)");
    }
    if (QStandardPaths::findExecutable("setpriv").isEmpty() || QStandardPaths::findExecutable("flock").isEmpty()) {
      QSKIP("setpriv and flock (util-linux) are needed to act as two users");
    }
    const auto player = UnusedIds(3'860'000);
    const auto other = player ? UnusedIds(player->uid + 1) : std::nullopt;
    if (!player || !other) QSKIP("found no two user ids without an account");
    player_ = *player;
    other_ = *other;

    // Both users reach into this folder: it lies in the shared /tmp, not in
    // the test's own temporary folder, which is closed to everyone else.
    root_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/daradazev-users-XXXXXX"));
    QVERIFY(root_->isValid());
    const QString root = root_->path();
    QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

    // The build tree may be closed to other users: the player runs a copy.
    program_ = root + "/shell_probe";
    QVERIFY(QFile::copy(QStringLiteral(DARADAZEV_PROBE_PATH), program_));
    QVERIFY(QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther));

    playerHome_ = root + "/player-home";
    otherHome_ = root + "/other-home";
    playerRuntime_ = root + "/player-runtime";
    otherRuntime_ = root + "/other-runtime";
    otherOpen_ = root + "/other-open";
    QVERIFY(MakeFolder(playerHome_, player_, 0700));
    QVERIFY(MakeFolder(otherHome_, other_, 0700));
    QVERIFY(MakeFolder(playerRuntime_, player_, 0700));
    QVERIFY(MakeFolder(otherRuntime_, other_, 0700));
    QVERIFY(MakeFolder(otherOpen_, other_, 0777));
    precious_ = playerHome_ + "/precious";
    QFile precious(precious_);
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("the player's own\n");
    precious.close();
    QVERIFY(Own(precious_, player_, 0600));

    recordStem_ = QString::fromStdString(daradazev::InstanceRecordName(program_.toStdString(), player_.uid)).mid(1);
    fallback_ = "/tmp/daradazev-" + QString::number(player_.uid);
    session_ = "/run/user/" + QString::number(player_.uid);
    QVERIFY2(!QFileInfo::exists(session_) && !QFileInfo(session_).isSymLink(),
             qPrintable(session_ + " is there already"));
  }

  void init() { RemoveAsRoot(fallback_); }

  void cleanup() {
    StopAll();
    RemoveAsRoot(fallback_);
    RemoveAsRoot(session_);
    if (madeRunUser_) ::rmdir("/run/user");
    madeRunUser_ = false;
    QVERIFY(MakeFolder(playerRuntime_, player_, 0700));
    QVERIFY(MakeFolder(otherRuntime_, other_, 0700));
    QVERIFY(MakeFolder(otherOpen_, other_, 0777));
  }

  void cleanupTestCase() {
    if (!root_) return;
    StopAll();
    RemoveAsRoot(fallback_);
    RemoveAsRoot(session_);
    // Qt makes /tmp/runtime-<user name> for a process started without
    // XDG_RUNTIME_DIR; these ids have no name. Only what they own goes.
    for (const QString& path : QDir("/tmp").entryList({"runtime-*"}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
      struct stat info {};
      const QString full = "/tmp/" + path;
      if (::lstat(QFile::encodeName(full).constData(), &info) == 0 &&
          (info.st_uid == player_.uid || info.st_uid == other_.uid)) {
        RemoveAsRoot(full);
      }
    }
  }

  // Another user's things under the guard's names in the player's own
  // folders: none of them is trusted, used, changed or removed, and the
  // game plays, unguarded, rather than not at all.
  void strangersThingsInThePlayersFolders_data() {
    QTest::addColumn<bool>("inRuntime");  // else in the folder under /tmp
    QTest::addColumn<QString>("suffix");  // the record itself, or one of its lock files
    QTest::addColumn<QString>("kind");
    for (bool inRuntime : {true, false}) {
      const char* folder = inRuntime ? "runtime folder" : "folder under /tmp";
      for (const char* suffix : {"", ".guard", ".holders"}) {
        for (const char* kind : {"readable file", "unreadable file", "file open to all", "shared lock",
                                 "exclusive lock", "link to the player's file"}) {
          QTest::addRow("%s, record%s: %s", folder, suffix, kind) << inRuntime << suffix << kind;
        }
      }
      QTest::addRow("%s, record: forged, Count 1, held", folder) << inRuntime << "" << "forged record";
    }
  }
  void strangersThingsInThePlayersFolders() {
    QFETCH(bool, inRuntime);
    QFETCH(QString, suffix);
    QFETCH(QString, kind);

    const QString folder = inRuntime ? playerRuntime_ : fallback_;
    if (!inRuntime) QVERIFY(MakeFolder(fallback_, player_, 0700));  // as an earlier run of the game left it
    const QString target = RecordIn(folder) + suffix;
    QVERIFY2(PlantInto(folder, kind, target), qPrintable(kind + " at " + target));
    const Snapshot planted = Take(target);
    const Snapshot precious = Take(precious_);

    // The other user's thing is found wherever the guard looks: with the
    // runtime folder named, and in the folder under /tmp without one.
    const QString runtime = inRuntime ? playerRuntime_ : QString();
    TwoCopies(runtime, runtime, false);
    StopAll();

    QVERIFY2(Take(target) == planted, qPrintable(target + " was touched"));
    QVERIFY2(Take(precious_) == precious, "the player's file was touched");
    // Nothing of the guard's went anywhere else either.
    if (inRuntime) QVERIFY(!QFileInfo::exists(fallback_));
  }

  // XDG_RUNTIME_DIR names a folder the player's game cannot trust: it is
  // not used at all (nothing read, nothing made there); the guard keeps
  // its record in the player's folder under /tmp and still guards.
  void untrustedRuntimeVariable_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("another user's folder, forged record in it") << "other's";
    QTest::newRow("another user's folder open to all, forged record in it") << "other's open";
    QTest::newRow("the player's folder, 0755") << "0755";
    QTest::newRow("the player's folder, world-writable") << "0777";
    QTest::newRow("the player's folder, world-writable and sticky") << "1777";
    QTest::newRow("a link to the player's private folder") << "link";
    QTest::newRow("a relative path") << "relative";
  }
  void untrustedRuntimeVariable() {
    QFETCH(QString, which);
    QString runtime;
    QString watchedFolder;
    if (which == "other's" || which == "other's open") {
      runtime = which == "other's" ? otherRuntime_ : otherOpen_;
      QVERIFY(Plant("forged record", RecordIn(runtime)));
      watchedFolder = runtime;
    } else if (which == "link") {
      runtime = root_->path() + "/runtime-link";
      QVERIFY(QFile::link(playerRuntime_, runtime));
      QVERIFY(Own(playerRuntime_, player_, 0700));
      watchedFolder = playerRuntime_;
    } else if (which == "relative") {
      runtime = "player-runtime";  // the game runs in the folder that holds it
      watchedFolder = playerRuntime_;
    } else {
      QVERIFY(MakeFolder(playerRuntime_, player_, mode_t(which.toUInt(nullptr, 8))));
      runtime = playerRuntime_;
      watchedFolder = playerRuntime_;
    }
    const Snapshot before = Take(watchedFolder);
    const Snapshot recordBefore = Take(RecordIn(watchedFolder));

    TwoCopies(runtime, runtime, true);
    // The record was kept where only the player can reach it.
    QFileInfo record(RecordIn(fallback_));
    QVERIFY(record.exists());
    QCOMPARE(record.ownerId(), player_.uid);
    StopAll();

    QVERIFY2(Take(watchedFolder) == before, "the runtime folder named was used");
    QVERIFY2(Take(RecordIn(watchedFolder)) == recordBefore, "the record there was touched");
    if (which == "link") QFile::remove(runtime);
  }

  // A copy started without the session's variable (a cron job, `sudo -u`)
  // or with another user's (`su`) finds the desktop's copy in the folder the
  // session gives the player, /run/user/<uid>, and hands over to it; either
  // way round.
  void sessionFolderWithoutTheVariable_data() {
    QTest::addColumn<QString>("first");  // "session": XDG_RUNTIME_DIR names it
    QTest::addColumn<QString>("second");
    QTest::newRow("desktop first, then no variable") << "session" << "none";
    QTest::newRow("desktop first, then another user's") << "session" << "other's";
    QTest::newRow("desktop first, then an open folder") << "session" << "other's open";
    QTest::newRow("no variable first, then the desktop") << "none" << "session";
    QTest::newRow("no variable, twice") << "none" << "none";
  }
  void sessionFolderWithoutTheVariable() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    if (!QFileInfo::exists("/run/user")) {
      QVERIFY(QDir().mkpath("/run/user"));
      madeRunUser_ = true;
    }
    QVERIFY(MakeFolder(session_, player_, 0700));
    auto runtime = [this](const QString& which) {
      if (which == "session") return session_;
      if (which == "other's") return otherRuntime_;
      if (which == "other's open") return otherOpen_;
      return QString();
    };
    TwoCopies(runtime(first), runtime(second), true);
    QFileInfo record(RecordIn(session_));
    QVERIFY(record.exists());
    QCOMPARE(record.ownerId(), player_.uid);
    StopAll();
    QVERIFY2(!QFileInfo::exists(fallback_), "a copy kept its record under /tmp");
    QVERIFY(NoGuardFilesIn(otherRuntime_));
    QVERIFY(NoGuardFilesIn(otherOpen_));
  }

  // Squatters on the name of the player's folder under /tmp, with no
  // runtime folder to go to: the game plays unguarded rather than not at
  // all, and never follows a link.
  void fallbackFolderNameTaken_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"open folder", "readable file", "link to an open folder", "link to the player's folder"}) {
      QTest::newRow(kind) << kind;
    }
  }
  void fallbackFolderNameTaken() {
    QFETCH(QString, kind);
    QVERIFY2(Plant(kind, fallback_), qPrintable(kind + " at " + fallback_));
    const QStringList watched{fallback_, otherOpen_, precious_};
    std::vector<Snapshot> before;
    for (const QString& path : watched) before.push_back(Take(path));

    TwoCopies(QString(), QString(), false);
    StopAll();

    for (int i = 0; i < watched.size(); ++i) {
      QVERIFY2(Take(watched[i]) == before[i], qPrintable(watched[i] + " was touched"));
    }
    QVERIFY(QDir(playerRuntime_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  }

  void twoPlainStartsInARow_data() {
    QTest::addColumn<bool>("privateRuntime");
    QTest::newRow("session's runtime folder") << true;
    QTest::newRow("own folder in /tmp") << false;
  }
  void twoPlainStartsInARow() {
    QFETCH(bool, privateRuntime);
    const QString runtime = privateRuntime ? playerRuntime_ : QString();
    TwoCopies(runtime, runtime, true);
    // The record was kept where only the player can reach it.
    const QString folder = privateRuntime ? playerRuntime_ : fallback_;
    QFileInfo record(RecordIn(folder));
    QVERIFY(record.exists());
    QCOMPARE(record.ownerId(), player_.uid);
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestGuardOtherUsers)
#include "test_guard_other_users.moc"
