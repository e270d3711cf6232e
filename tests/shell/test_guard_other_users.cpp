// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard on a machine with another local user: the game
// runs as one user, and a second user plants files, links, folders and held
// locks under every name the guard could meet. The player's game must come
// up all the same, hand over only to the player's own copy, and leave the
// other user's things as they were.
//
// Needs root, to run the two users; creates them when missing.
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

namespace {

constexpr char kPlayer[] = "daradazev-player";
constexpr char kOther[] = "daradazev-other";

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

std::optional<User> FindOrCreate(const char* name) {
  if (::getpwnam(name) == nullptr) {
    QProcess::execute("useradd", {"--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
                                  "/usr/sbin/nologin", name});
  }
  const passwd* entry = ::getpwnam(name);
  if (entry == nullptr) return std::nullopt;
  return User{entry->pw_uid, entry->pw_gid};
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
  QString playerRuntime_;  // the player's private runtime folder
  QString precious_;       // a file of the player's that links point at
  QString otherFolder_;    // a folder of the other user's, open to all
  QString recordStem_;     // the record's name without its slash
  QString fallback_;       // the player's runtime folder when the session gives none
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

  QProcess* StartGame(bool privateRuntime) {
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", playerHome_);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (privateRuntime) environment.insert("XDG_RUNTIME_DIR", playerRuntime_);
    return RunAs(player_, program_, {}, environment);
  }

  // A shell script run as the other user with the given arguments.
  QProcess* Other(const QString& script, const QStringList& arguments) {
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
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
      arguments << otherFolder_;
    } else {
      qWarning("unknown kind %s", qPrintable(kind));
      return false;
    }
    QProcess* planter = Other(script, arguments);
    if (kind.endsWith("lock") || kind == "forged record") return WaitForLine(planter, "held");
    return planter->waitForFinished(kUpWithinMs) && planter->exitCode() == 0;
  }

  void RemoveAsRoot(const QString& path) {
    QFileInfo info(path);
    if (info.isSymLink() || info.isFile()) {
      QFile::remove(path);
    } else if (info.isDir()) {
      QDir(path).removeRecursively();
    }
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

  // The machine-wide places where the guard once kept its files.
  QString SharedPath(const QString& which) const {
    QString path = "/dev/shm/" + recordStem_;
    if (which != "record") path += "." + which;
    return path;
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
    const auto player = FindOrCreate(kPlayer);
    const auto other = FindOrCreate(kOther);
    if (!player || !other) QSKIP("could not find or create the two test users");
    player_ = *player;
    other_ = *other;

    root_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/daradazev-users-XXXXXX");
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

    auto ownedFolder = [&root](const QString& name, const User& user, mode_t mode) {
      const QString path = root + "/" + name;
      QDir().mkpath(path);
      const QByteArray native = QFile::encodeName(path);
      return ::chown(native.constData(), user.uid, user.gid) == 0 && ::chmod(native.constData(), mode) == 0
                 ? path
                 : QString();
    };
    playerHome_ = ownedFolder("player-home", player_, 0700);
    playerRuntime_ = ownedFolder("player-runtime", player_, 0700);
    otherFolder_ = ownedFolder("other-open", other_, 0777);
    QVERIFY(!playerHome_.isEmpty() && !playerRuntime_.isEmpty() && !otherFolder_.isEmpty());
    precious_ = playerHome_ + "/precious";
    QFile precious(precious_);
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("the player's own\n");
    precious.close();
    QCOMPARE(::chown(QFile::encodeName(precious_).constData(), player_.uid, player_.gid), 0);

    recordStem_ = QString::fromStdString(daradazev::InstanceRecordName(program_.toStdString(), player_.uid)).mid(1);
    fallback_ = "/tmp/daradazev-" + QString::number(player_.uid);
  }

  void init() { RemoveAsRoot(fallback_); }

  void cleanup() {
    StopAll();
    for (const char* which : {"record", "guard", "holders"}) RemoveAsRoot(SharedPath(which));
    RemoveAsRoot(fallback_);
    QDir(playerRuntime_).removeRecursively();
    QDir().mkpath(playerRuntime_);
    ::chown(QFile::encodeName(playerRuntime_).constData(), player_.uid, player_.gid);
    ::chmod(QFile::encodeName(playerRuntime_).constData(), 0700);
  }

  void cleanupTestCase() {
    if (root_) RemoveAsRoot(fallback_);
  }

  void gameComesUpAndGuardsOnlyForThePlayer_data() {
    QTest::addColumn<QString>("where");  // "record", "guard", "holders" (machine-wide) or "fallback"
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("privateRuntime");  // the session gives the player a runtime folder
    QTest::addColumn<bool>("guarded");         // a second copy hands over to the first

    for (const char* where : {"record", "guard", "holders"}) {
      for (const char* kind : {"readable file", "unreadable file", "file open to all", "shared lock",
                               "exclusive lock", "link to the player's file"}) {
        QTest::addRow("%s: %s", where, kind) << where << kind << true << true;
      }
    }
    QTest::newRow("record: forged, Count 1, held") << "record" << "forged record" << true << true;
    QTest::newRow("record: forged, no runtime folder") << "record" << "forged record" << false << true;
    QTest::newRow("guard: exclusive lock, no runtime folder") << "guard" << "exclusive lock" << false << true;
    // Without a runtime folder of the session's, the player's own folder in
    // /tmp is the only place the guard may use; with its name taken, the
    // game plays unguarded rather than not at all.
    for (const char* kind : {"open folder", "readable file", "link to an open folder", "link to the player's folder"}) {
      QTest::addRow("fallback folder: %s", kind) << "fallback" << kind << false << false;
    }
  }
  void gameComesUpAndGuardsOnlyForThePlayer() {
    QFETCH(QString, where);
    QFETCH(QString, kind);
    QFETCH(bool, privateRuntime);
    QFETCH(bool, guarded);

    const QString target = where == "fallback" ? fallback_ : SharedPath(where);
    QVERIFY2(Plant(kind, target), qPrintable(kind + " at " + target));
    // Whatever the other user has, or has not, under each name stays so.
    QStringList watched{target, precious_, otherFolder_};
    for (const char* which : {"record", "guard", "holders"}) watched << SharedPath(which);
    std::vector<Snapshot> before;
    for (const QString& path : watched) before.push_back(Take(path));

    QElapsedTimer clock;
    clock.start();
    QProcess* first = StartGame(privateRuntime);
    QVERIFY2(WaitForLine(first, "running"), first->readAllStandardError().constData());
    qInfo("the game was up after %lld ms", static_cast<long long>(clock.elapsed()));

    QProcess* second = StartGame(privateRuntime);
    if (guarded) {
      QVERIFY(second->waitForFinished(kUpWithinMs));
      QCOMPARE(second->exitStatus(), QProcess::NormalExit);
      QCOMPARE(second->exitCode(), 0);
      QVERIFY(second->readAllStandardOutput().isEmpty());  // never reached a window of its own
      QVERIFY(WaitForLine(first, "restored"));
    } else {
      QVERIFY(WaitForLine(second, "running"));
    }
    StopAll();

    for (int i = 0; i < watched.size(); ++i) {
      QVERIFY2(Take(watched[i]) == before[i], qPrintable(watched[i] + " was touched"));
    }
    // A link in /tmp to the player's folder was not followed into it.
    if (!privateRuntime) {
      QVERIFY(QDir(playerRuntime_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
  }

  void twoPlainStartsInARow_data() {
    QTest::addColumn<bool>("privateRuntime");
    QTest::newRow("session's runtime folder") << true;
    QTest::newRow("own folder in /tmp") << false;
  }
  void twoPlainStartsInARow() {
    QFETCH(bool, privateRuntime);
    QProcess* first = StartGame(privateRuntime);
    QVERIFY(WaitForLine(first, "running"));
    QProcess* second = StartGame(privateRuntime);
    QVERIFY(second->waitForFinished(kUpWithinMs));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(second->readAllStandardOutput().isEmpty());
    QVERIFY(WaitForLine(first, "restored"));
    // The record was kept where only the player can reach it.
    const QString folder = privateRuntime ? playerRuntime_ : fallback_;
    QFileInfo record(folder + "/" + recordStem_);
    QVERIFY(record.exists());
    QCOMPARE(record.ownerId(), player_.uid);
    QVERIFY(!QFileInfo::exists(SharedPath("record")));
  }
};

QTEST_GUILESS_MAIN(TestGuardOtherUsers)
#include "test_guard_other_users.moc"
