// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/basics/fnv1a.h"
#include "platform/basics/regular_file.h"
#include "special_files.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

Q_DECLARE_METATYPE(std::string)

namespace {

std::atomic<int> signalsCaught{0};
void CountSignal(int) { signalsCaught.fetch_add(1); }

// The one-letter state of a thread of this process ('S': asleep, as in a
// read that waits for data), or 0 when it cannot be read.
char ThreadState(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Waits up to ten seconds for `done`; whether it came.
template <typename Done>
bool WaitFor(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

class BasicsTest : public QObject {
  Q_OBJECT

 private slots:
  // The published FNV-1a test values: names of the instance record and
  // the pack tool's scrambles are made from this hash, so it must not
  // drift, on any machine.
  void fnv1a_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<quint64>("hash");
    QTest::newRow("empty") << std::string() << quint64(0xcbf29ce484222325ull);
    QTest::newRow("a") << std::string("a") << quint64(0xaf63dc4c8601ec8cull);
    QTest::newRow("foobar") << std::string("foobar") << quint64(0x85944171f73967e8ull);
    // Bytes above 0x7F count as themselves, not as negative chars.
    QTest::newRow("byte 0xFF") << std::string("\xff") << quint64(0xaf64724c8602eb6eull);
  }
  void fnv1a() {
    QFETCH(std::string, bytes);
    QFETCH(quint64, hash);
    QCOMPARE(quint64(Fnv1a64(bytes)), hash);
  }

  // Only a regular file is opened, and handed over in blocking mode; the
  // rest is told by its type without an open.
  void open_regular_file_data() {
    QTest::addColumn<std::string>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("type");
    using Outcome = RegularFileOpening::Outcome;
    QTest::newRow("regular file") << std::string("file") << int(Outcome::Opened) << 0 << 0;
    QTest::newRow("link to a regular file") << std::string("link") << int(Outcome::Opened) << 0 << 0;
    QTest::newRow("nothing there") << std::string("missing") << int(Outcome::Failed) << ENOENT << 0;
    QTest::newRow("directory") << std::string("directory") << int(Outcome::NotRegular) << 0 << int(S_IFDIR);
    QTest::newRow("named pipe") << std::string("fifo") << int(Outcome::NotRegular) << 0 << int(S_IFIFO);
    QTest::newRow("link to /dev/zero") << std::string("dev zero link") << int(Outcome::NotRegular) << 0
                                       << int(S_IFCHR);
    QTest::newRow("socket") << std::string("socket") << int(Outcome::NotRegular) << 0 << int(S_IFSOCK);
  }
  void open_regular_file() {
    QFETCH(std::string, kind);
    QFETCH(int, outcome);
    QFETCH(int, error);
    QFETCH(int, type);
    TempDir dir;
    const std::string path = dir.file("thing");
    if (kind == "file") dir.write("thing", "text");
    if (kind == "link") {
      dir.write("target", "text");
      QCOMPARE(::symlink("target", path.c_str()), 0);
    }
    if (kind != "file" && kind != "link" && kind != "missing") QVERIFY(MakeSpecialFile(kind, path));

    RegularFileOpening opening;
    const std::optional<bool> opened = OpenedWhile(kind == "missing" ? dir.path() : path,
                                                   [&] { opening = OpenRegularFile(path.c_str()); });
    QCOMPARE(int(opening.outcome), outcome);
    QCOMPARE(opening.error, error);
    QCOMPARE(int(opening.type), type);
    if (outcome != int(RegularFileOpening::Outcome::Opened)) {
      QCOMPARE(opening.fd, -1);
      if (opened && kind != "missing") QVERIFY2(!*opened, "opened what is no regular file");
      return;
    }
    QVERIFY(opening.fd >= 0);
    const int flags = ::fcntl(opening.fd, F_GETFL);
    QCOMPARE(flags & O_NONBLOCK, 0);
    QCOMPARE(flags & O_ACCMODE, O_RDONLY);
    QVERIFY(::fcntl(opening.fd, F_GETFD) & FD_CLOEXEC);
    char text[8] = {};
    QCOMPARE(::read(opening.fd, text, sizeof text), ssize_t(4));
    QCOMPARE(std::string(text), std::string("text"));
    ::close(opening.fd);
  }

  // A signal that arrives while a read waits (a handler set without
  // SA_RESTART, as a library may set one) does not end the read: it goes
  // on and gets the bytes that come after.
  void read_some_goes_on_after_a_signal() {
    int ends[2];
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    struct sigaction counting {}, old {};
    counting.sa_handler = CountSignal;
    sigemptyset(&counting.sa_mask);
    counting.sa_flags = 0;
    QCOMPARE(::sigaction(SIGUSR1, &counting, &old), 0);
    signalsCaught = 0;

    std::atomic<pid_t> readerId{0};
    std::atomic<ssize_t> got{-2};
    std::atomic<int> error{0};
    char byte = 0;
    std::thread reader([&] {
      readerId = pid_t(::syscall(SYS_gettid));
      got = ReadSome(ends[0], &byte, 1);
      error = errno;
    });
    const pthread_t readerThread = reader.native_handle();
    const bool asleep = WaitFor([&] { return readerId != 0 && ThreadState(readerId) == 'S'; });
    bool caught = false;
    if (asleep) {
      ::pthread_kill(readerThread, SIGUSR1);
      caught = WaitFor([] { return signalsCaught > 0; });
    }
    // Given time to return, a read given up on the signal would have.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool stillReading = got == -2;
    QCOMPARE(::write(ends[1], "x", 1), ssize_t(1));
    reader.join();
    ::sigaction(SIGUSR1, &old, nullptr);
    ::close(ends[0]);
    ::close(ends[1]);

    QVERIFY2(asleep, "the reader never waited in its read");
    QVERIFY2(caught, "the signal was never handled");
    QVERIFY2(stillReading, qPrintable(QStringLiteral("the read ended on the signal: %1 (%2)")
                                          .arg(qint64(got))
                                          .arg(QString::fromLocal8Bit(std::strerror(error)))));
    QCOMPARE(got.load(), ssize_t(1));
    QCOMPARE(byte, 'x');
  }
};

DARADAZEV_TEST_GUILESS_MAIN(BasicsTest)
#include "test_basics.moc"
