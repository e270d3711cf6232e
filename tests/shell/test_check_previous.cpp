// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard, with each copy of the program played by a
// forked process that runs the guard and waits to be told to exit.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/single_copy/instance_record.h"
#include "record_reader.h"
#include "shell/check_previous.h"
#include "test_main.h"

using daradazev::CheckPreviousInstance;
using daradazev::InstanceRecordName;
using daradazev::ReleaseInstance;
using daradazev::SystemError;
using daradazev::InstanceRecord;

namespace {

bool ReadAll(int fd, void* data, size_t size, int timeoutMs) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, timeoutMs) <= 0) return false;
    ssize_t got = ::read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// One copy of the program, as far as the guard is concerned.
class Copy {
 public:
  struct Outcome {
    int stop = -1;
    std::uint32_t forwarded = 0;
    int failure = 0;
  };

  // With `startSignal` the copy waits for a byte on it before the check.
  // `cameForward` is what asking the running copy to come forward gives.
  Copy(const std::string& name, std::uint32_t window, std::int32_t limit, int startSignal = -1,
       bool cameForward = true) {
    int results[2], commands[2];
    if (::pipe(results) != 0 || ::pipe(commands) != 0) qFatal("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(results[0]);
      ::close(commands[1]);
      if (startSignal >= 0) {
        char go;
        if (::read(startSignal, &go, 1) != 1) ::_exit(3);
      }
      Outcome outcome;
      try {
        outcome.stop = CheckPreviousInstance(name, window, limit, [&outcome, cameForward](std::uint32_t w) {
          outcome.forwarded = w;
          return cameForward;
        });
      } catch (const SystemError& error) {
        outcome.stop = 1;
        outcome.failure = error.Code();
      }
      if (::write(results[1], &outcome, sizeof outcome) != sizeof outcome) ::_exit(4);
      char command;
      if (::read(commands[0], &command, 1) == 1) ReleaseInstance();
      ::_exit(0);
    }
    ::close(results[1]);
    ::close(commands[0]);
    results_ = results[0];
    commands_ = commands[1];
  }

  ~Copy() {
    if (pid_ > 0) Kill();
    ::close(results_);
    ::close(commands_);
  }

  // Waits for the copy's outcome of the guard.
  Outcome Result() {
    if (!got_) {
      got_ = ReadAll(results_, &outcome_, sizeof outcome_, 20000);
      if (!got_) qWarning("a copy gave no outcome");
    }
    return outcome_;
  }

  // The copy exits normally: ReleaseInstance runs.
  void Exit() {
    Result();
    char command = 'x';
    if (::write(commands_, &command, 1) != 1) qWarning("copy gone");
    Reap();
  }

  // The copy dies without any exit step.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Reap();
  }

 private:
  void Reap() {
    int status;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int results_ = -1;
  int commands_ = -1;
  bool got_ = false;
  Outcome outcome_;
};

}  // namespace

class TestCheckPrevious : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  int serial_ = 0;
  std::string name_;

  bool LockFilesGone() const {
    const QString stem = QString::fromStdString(name_.substr(1));
    const QString folder = QString::fromStdString(daradazev::InstanceRecordFolder());
    return QDir(folder).entryList({stem + ".*"}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
  }

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  }

  void init() {
    name_ = "/daradazev-guard-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_);
  }

  void cleanup() {
    const std::string path = daradazev::SharedObjectPath(name_);
    if (path.empty()) return;
    for (const char* suffix : {"", ".holders", ".guard"}) ::unlink((path + suffix).c_str());
  }

  // The path of the record (""), or of one of its lock files.
  std::string PathOf(const std::string& suffix) const { return daradazev::SharedObjectPath(name_) + suffix; }

  void recordName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed") << "/usr/games/daradazev" << "/usrgamesdaradazev.1000";
    QTest::newRow("spaces and case stay") << "/home/Ann/My Games/Daradazev.bin"
                                          << "/homeAnnMy GamesDaradazev.bin.1000";
    QTest::newRow("doubled separators") << "/opt//dz/daradazev" << "/optdzdaradazev.1000";
  }
  void recordName() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(InstanceRecordName(path.toStdString(), 1000)), expected);
  }

  void longPathsGoByAStableHash() {
    const std::string deep = "/" + std::string(300, 'a') + "/daradazev";
    const std::string other = "/" + std::string(300, 'a') + "/daradazeV";
    const std::string name = InstanceRecordName(deep, 1000);
    QVERIFY(name.size() <= NAME_MAX + 1);
    QCOMPARE(name.front(), '/');
    QCOMPARE(name.find('/', 1), std::string::npos);
    QCOMPARE(InstanceRecordName(deep, 1000), name);
    QVERIFY(InstanceRecordName(other, 1000) != name);
    QVERIFY(InstanceRecordName(deep, 1001) != name);
  }

  void errorText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no space") << ENOSPC << QString("System Error.  Code: %1.\n%2").arg(ENOSPC).arg(std::strerror(ENOSPC));
    QTest::newRow("no code") << 0 << "System Error.  Code: 0.\nA call to an OS function failed";
  }
  void errorText() {
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromLocal8Bit(SystemError(code).what()), expected);
  }

  void firstCopyThenHandOverThenFirstAgain() {
    {
      Copy first(name_, 0x1111, 1);
      QCOMPARE(first.Result().stop, 0);
      auto record = ReadRecord(name_);
      QVERIFY(record.has_value());
      QCOMPARE(record->Window, 0x1111u);
      QCOMPARE(record->Count, 1);

      Copy second(name_, 0x2222, 1);
      QCOMPARE(second.Result().stop, 1);
      QCOMPARE(second.Result().forwarded, 0x1111u);
      QCOMPARE(ReadRecord(name_)->Count, 1);
      QCOMPARE(ReadRecord(name_)->Window, 0x1111u);
      second.Exit();
      QCOMPARE(ReadRecord(name_)->Count, 1);  // a copy that stopped gives nothing back
      first.Exit();
    }
    QVERIFY(!ReadRecord(name_).has_value());
    QVERIFY(LockFilesGone());

    Copy again(name_, 0x3333, 1);
    QCOMPARE(again.Result().stop, 0);
    QCOMPARE(again.Result().forwarded, 0u);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0x3333u);
    again.Exit();
    QVERIFY(LockFilesGone());
  }

  void limitAboveOneHandsOverToTheLastCopy_data() {
    QTest::addColumn<int>("limit");
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
  }
  void limitAboveOneHandsOverToTheLastCopy() {
    QFETCH(int, limit);
    std::vector<std::unique_ptr<Copy>> running;
    for (int i = 1; i <= limit; ++i) {
      running.push_back(std::make_unique<Copy>(name_, 0x100u + i, limit));
      QCOMPARE(running.back()->Result().stop, 0);
      QCOMPARE(ReadRecord(name_)->Count, i);
      QCOMPARE(ReadRecord(name_)->Window, 0x100u + i);
    }
    Copy extra(name_, 0x999, limit);
    QCOMPARE(extra.Result().stop, 1);
    QCOMPARE(extra.Result().forwarded, 0x100u + limit);
    QCOMPARE(ReadRecord(name_)->Count, limit);
    extra.Exit();
    for (int i = 0; i < limit; ++i) {
      running[i]->Exit();
      if (i + 1 < limit) QCOMPARE(ReadRecord(name_)->Count, limit - i - 1);
    }
    QVERIFY(!ReadRecord(name_).has_value());
  }

  void killedCopyDoesNotBlockTheNext() {
    Copy crashed(name_, 0xdead, 1);
    QCOMPARE(crashed.Result().stop, 0);
    crashed.Kill();
    QCOMPARE(ReadRecord(name_)->Count, 1);  // left behind, but nobody holds it

    Copy next(name_, 0xbeef, 1);
    QCOMPARE(next.Result().stop, 0);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0xbeefu);
    next.Exit();
    QVERIFY(!ReadRecord(name_).has_value());
  }

  void copyStartedWhileTheLastOneStopsRunsAsFirst() {
    Copy first(name_, 0xa, 1);
    QCOMPARE(first.Result().stop, 0);
    Copy stopped(name_, 0xb, 1);  // stopped in the guard, still holding the record
    QCOMPARE(stopped.Result().stop, 1);
    first.Exit();
    QCOMPARE(ReadRecord(name_)->Count, 0);

    Copy late(name_, 0xc, 1);
    QCOMPARE(late.Result().stop, 0);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0xcu);
    stopped.Exit();
    QCOMPARE(ReadRecord(name_)->Count, 1);
    late.Exit();
    QVERIFY(!ReadRecord(name_).has_value());
  }

  // The running copy does not come forward (it is closing, or does not
  // answer): the new copy waits for it to give the record back and then
  // takes its place, instead of ending with nothing left running.
  void copyThatDidNotComeForwardIsWaitedFor() {
    Copy first(name_, 0xa, 1);
    QCOMPARE(first.Result().stop, 0);
    Copy next(name_, 0xb, 1, -1, false);
    // Let it ask and start waiting; the running copy then ends.
    QTest::qSleep(300);
    first.Exit();
    QCOMPARE(next.Result().stop, 0);
    QCOMPARE(next.Result().forwarded, 0xau);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0xbu);
    next.Exit();
    QVERIFY(!ReadRecord(name_).has_value());
    QVERIFY(LockFilesGone());
  }

  // A running copy that neither comes forward nor ends (stopped, hung)
  // keeps its place: the new copy ends after its wait.
  void copyThatKeepsTheRecordIsWaitedForOnlyAWhile() {
    Copy first(name_, 0xa, 1);
    QCOMPARE(first.Result().stop, 0);
    QElapsedTimer clock;
    clock.start();
    Copy next(name_, 0xb, 1, -1, false);
    QCOMPARE(next.Result().stop, 1);
    QVERIFY(clock.elapsed() >= daradazev::kClosingCopyWaitMs);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0xau);
    next.Exit();
    first.Exit();
    QVERIFY(!ReadRecord(name_).has_value());
  }

  void recordThatCannotBeMappedIsLeftAlone() {
    // A live holder keeps an object too short to hold the record.
    daradazev::NamedGuardLock lock(name_);
    daradazev::FileMappingHandle holder = daradazev::CreateFileMapping(name_, 0);
    QVERIFY(holder != nullptr);
    lock.Unlock();

    Copy copy(name_, 0x77, 1);
    QCOMPARE(copy.Result().stop, 1);
    QCOMPARE(copy.Result().forwarded, 0u);
    copy.Exit();
    struct stat info {};
    int fd = ::open(daradazev::SharedObjectPath(name_).c_str(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::fstat(fd, &info), 0);
    ::close(fd);
    QCOMPARE(info.st_size, off_t(0));
    daradazev::NamedGuardLock closing(name_);
    daradazev::CloseHandle(holder);
  }

  void recordThatCannotBeCreatedRaises() {
    // Shared memory names hold no inner slash.
    name_ = "/no/such/daradazev-guard-test-" + std::to_string(::getpid());
    Copy copy(name_, 0x1, 1);
    QCOMPARE(copy.Result().stop, 1);
    QCOMPARE(copy.Result().failure, EINVAL);
    copy.Exit();
    name_ = name_.substr(name_.rfind('/'));
    QVERIFY(LockFilesGone());
  }

  // Only root can put another user's file into the player's folder; the
  // same rule holds for a file that others may write.
  void somethingNotOursIsLeftAlone_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("held");  // the record's holders file is held by a live process
    QTest::addColumn<bool>("foreignOwner");
    for (bool foreignOwner : {false, true}) {
      const char* how = foreignOwner ? "another user's" : "writable by the group";
      QTest::addRow("record, %s", how) << "" << false << foreignOwner;
      QTest::addRow("record with a live holder, %s", how) << "" << true << foreignOwner;
      QTest::addRow("holders file, %s", how) << ".holders" << false << foreignOwner;
      QTest::addRow("guard file, %s", how) << ".guard" << false << foreignOwner;
    }
  }
  void somethingNotOursIsLeftAlone() {
    QFETCH(QString, suffix);
    QFETCH(bool, held);
    QFETCH(bool, foreignOwner);
    if (foreignOwner && ::geteuid() != 0) QSKIP("giving a file to another user needs root");

    // A forged record: Window 0x1234, Count 1.
    const std::string path = PathOf(suffix.toStdString());
    const InstanceRecord forged{0x1234, 1};
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, &forged, sizeof forged), ssize_t(sizeof forged));
    QCOMPARE(foreignOwner ? ::fchown(fd, 65534, 65534) : ::fchmod(fd, 0620), 0);
    ::close(fd);
    int holder = -1;
    if (held) {
      holder = ::open(PathOf(".holders").c_str(), O_RDWR | O_CREAT, 0600);
      QVERIFY(holder >= 0);
      QCOMPARE(::flock(holder, LOCK_SH), 0);
    }
    struct stat before {};
    QCOMPARE(::lstat(path.c_str(), &before), 0);

    Copy copy(name_, 0x42, 1);
    QCOMPARE(copy.Result().stop, 0);  // plays, uncounted
    QCOMPARE(copy.Result().failure, 0);
    QCOMPARE(copy.Result().forwarded, 0u);
    copy.Exit();
    if (holder >= 0) ::close(holder);

    struct stat after {};
    QCOMPARE(::lstat(path.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    InstanceRecord read{};
    fd = ::open(path.c_str(), O_RDONLY);
    QCOMPARE(::read(fd, &read, sizeof read), ssize_t(sizeof read));
    ::close(fd);
    QCOMPARE(read.Window, forged.Window);
    QCOMPARE(read.Count, forged.Count);
  }

  // A lock that stays taken (a copy of the player's that hangs) delays the
  // start by a few seconds at most; then the game plays, uncounted.
  void heldLockIsWaitedForOnlyAWhile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("guard file") << ".guard";
    QTest::newRow("holders file, exclusively") << ".holders";
  }
  void heldLockIsWaitedForOnlyAWhile() {
    QFETCH(QString, suffix);
    int fd = ::open(PathOf(suffix.toStdString()).c_str(), O_RDWR | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    QElapsedTimer clock;
    clock.start();
    Copy copy(name_, 0x42, 1);
    QCOMPARE(copy.Result().stop, 0);
    QCOMPARE(copy.Result().failure, 0);
    QVERIFY(clock.elapsed() >= daradazev::kLockWaitMs);  // it did wait for the lock first
    QVERIFY(!ReadRecord(name_).has_value() || ReadRecord(name_)->Count == 0);
    copy.Exit();
    ::close(fd);
  }

  // The guard's lock is let go late, just before the start's wait would end,
  // and the holders file stays locked: the start waits no longer than its
  // one deadline in all, not a fresh wait for each lock. (Waiting anew for
  // the second lock would take the guard's delay plus a whole wait, so the
  // bound below cannot be met that way, however fast the machine.)
  void locksOfOneStartShareOneDeadline_data() {
    QTest::addColumn<int>("guardHeldMs");
    QTest::newRow("guard let go at three quarters") << daradazev::kLockWaitMs * 3 / 4;
    QTest::newRow("guard let go just before the end") << daradazev::kLockWaitMs - 200;
  }
  void locksOfOneStartShareOneDeadline() {
    QFETCH(int, guardHeldMs);
    // The locks are held by a process of their own: a copy forked from this
    // one would inherit them and so hold them itself.
    int ready[2], go[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(go), 0);
    const std::string holdersPath = PathOf(".holders"), guardPath = PathOf(".guard");
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
      const int holders = ::open(holdersPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      const int guard = ::open(guardPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (holders < 0 || guard < 0 || ::flock(holders, LOCK_EX) != 0 || ::flock(guard, LOCK_EX) != 0) ::_exit(1);
      char byte = 'x';
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(2);
      ::usleep(static_cast<useconds_t>(guardHeldMs) * 1000);
      ::close(guard);
      ::pause();  // keeps the holders file locked until killed
      ::_exit(0);
    }
    char byte;
    QVERIFY(ReadAll(ready[0], &byte, 1, 20000));

    QElapsedTimer clock;
    clock.start();
    Copy copy(name_, 0x42, 1);
    // Only now does the guard's lock start its last stretch: it is let go
    // no earlier than guardHeldMs after the copy started.
    QCOMPARE(::write(go[1], "x", 1), ssize_t(1));
    QCOMPARE(copy.Result().stop, 0);  // plays, uncounted
    QCOMPARE(copy.Result().failure, 0);
    const qint64 waited = clock.elapsed();
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    qInfo("the start waited %lld ms", static_cast<long long>(waited));
    QVERIFY(waited >= guardHeldMs);
    QVERIFY2(waited < guardHeldMs + daradazev::kLockWaitMs - 100, "each lock was waited for anew");
    QVERIFY(!ReadRecord(name_).has_value() || ReadRecord(name_)->Count == 0);
    copy.Exit();
  }

  void exitWithTheGuardHeldEndsAfterAWhile() {
    Copy first(name_, 0x1, 1);
    QCOMPARE(first.Result().stop, 0);
    {
      daradazev::NamedGuardLock held(name_);
      QVERIFY(held.Locked());
      first.Exit();  // returns once the wait for the guard gives up
      QCOMPARE(ReadRecord(name_)->Count, 0);
    }
    // What it left behind blocks nobody.
    Copy next(name_, 0x2, 1);
    QCOMPARE(next.Result().stop, 0);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    QCOMPARE(ReadRecord(name_)->Window, 0x2u);
    next.Exit();
    QVERIFY(!ReadRecord(name_).has_value());
  }

  void copiesStartedAtTheSameInstantRunOnce() {
    int start[2];
    QCOMPARE(::pipe(start), 0);
    constexpr int kCopies = 6;
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < kCopies; ++i) copies.push_back(std::make_unique<Copy>(name_, 0x500u + i, 1, start[0]));
    const char go[kCopies] = {};
    QCOMPARE(::write(start[1], go, kCopies), ssize_t(kCopies));
    int running = 0;
    for (auto& copy : copies) running += copy->Result().stop == 0 ? 1 : 0;
    QCOMPARE(running, 1);
    QCOMPARE(ReadRecord(name_)->Count, 1);
    for (auto& copy : copies) copy->Exit();
    ::close(start[0]);
    ::close(start[1]);
    QVERIFY(!ReadRecord(name_).has_value());
    QVERIFY(LockFilesGone());
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestCheckPrevious)
#include "test_check_previous.moc"
