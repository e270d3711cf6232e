// SPDX-License-Identifier: GPL-3.0-or-later
// The way one copy asks another, by the handle found in the shared record,
// to bring its window back.
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>
#include <sys/stat.h>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/single_copy/window_activation.h"
#include "test_main.h"

using daradazev::ActivationAnswer;
using daradazev::ActivationServer;
using daradazev::ActivationSocketPath;
using daradazev::AskToComeForward;
using daradazev::RemoveDeadActivationSockets;
using daradazev::RestoreApplicationWindow;

namespace {

// Sends `request` on a raw connection and returns what comes back.
std::string Exchange(const std::string& path, const std::string& request) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  std::string reply;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[64];
    ssize_t got;
    while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return reply;
}

// A listening socket at the owner's address that never accepts: the owner
// is stopped (Ctrl-Z) or hung.
class SilentOwner {
 public:
  explicit SilentOwner(std::uint32_t handle) : path_(ActivationSocketPath(handle)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.c_str(), path_.size());
    ::unlink(path_.c_str());
    listening_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(listener_, 0) == 0;
  }
  ~SilentOwner() {
    Close();
    for (int fd : waiting_) ::close(fd);
    ::unlink(path_.c_str());
  }
  bool Listening() const { return listening_; }

  // Earlier copies that connected and wait in the queue until it is full.
  // The count of those queued, or -1 when the queue never filled.
  int FillQueue() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.c_str(), path_.size());
    for (int i = 0; i < 1000; ++i) {
      int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const bool full = errno == EAGAIN;
        ::close(fd);
        return full ? i : -1;
      }
      waiting_.push_back(fd);
    }
    return -1;
  }

  // Closing the listener wakes whoever still waits to connect.
  void Close() {
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }

 private:
  std::string path_;
  int listener_ = -1;
  bool listening_ = false;
  std::vector<int> waiting_;
};

// A connection to `path` that never sends anything; -1 when none was made.
int SilentConnection(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Runs the event loop until `answer` is ready and returns it.
template <typename T>
T Served(std::future<T>& answer) {
  QElapsedTimer clock;
  clock.start();
  while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return answer.get();
}

// The longest the event loop went without running a timer of 10 ms while
// `busy` ran, in milliseconds.
qint64 LongestStall(const std::function<bool()>& busy) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  tick.start(10);
  while (busy() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return std::max(longest, clock.elapsed() - last);
}

}  // namespace

class TestWindowActivation : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    QVERIFY(QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  }

  void socketLivesInThePrivateRuntimeFolder() {
    const QString path = QString::fromStdString(ActivationSocketPath(0xabcdef01));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(runtime_.path()).absoluteFilePath());
    QVERIFY(path.contains("abcdef01"));
    ActivationServer server(0xabcdef01, [] {});
    QVERIFY(server.Listening());
    QVERIFY(QFileInfo(path).exists());
  }

  void restoreIsCarriedOutAndAcknowledged() {
    int restored = 0;
    ActivationServer server(0x1234, [&restored] { ++restored; });
    QVERIFY(server.Listening());
    // The asking copy is another process; here it is another thread, so
    // that this one can serve it.
    auto answer = std::async(std::launch::async, [] { return RestoreApplicationWindow(0x1234, 10000); });
    QTRY_VERIFY_WITH_TIMEOUT(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
    QVERIFY(answer.get());
    QCOMPARE(restored, 1);
  }

  void otherRequestsAreIgnored_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("unknown") << QByteArray("quit\n");
    QTest::newRow("no line end") << QByteArray("restore");
    QTest::newRow("trailing junk") << QByteArray("restore\nrestore\n");
    QTest::newRow("nothing") << QByteArray();
  }
  void otherRequestsAreIgnored() {
    QFETCH(QByteArray, request);
    int restored = 0;
    ActivationServer server(0x4321, [&restored] { ++restored; });
    auto reply = std::async(std::launch::async, [&request] {
      return Exchange(ActivationSocketPath(0x4321), request.toStdString());
    });
    QTRY_VERIFY_WITH_TIMEOUT(reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
    QCOMPARE(QByteArray::fromStdString(reply.get()), QByteArray());
    QCOMPARE(restored, 0);
  }

  // A copy whose launcher gave it a token passes it on; one that could not
  // be passed on safely is left out and the owner still comes forward.
  void tokenIsPassedOn_data() {
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("none") << QByteArray() << QByteArray();
    QTest::newRow("wayland token") << QByteArray("3f8c2a1e-0b7d-4c55-9e61-2d0a9c7b4e10")
                                   << QByteArray("3f8c2a1e-0b7d-4c55-9e61-2d0a9c7b4e10");
    QTest::newRow("startup id") << QByteArray("gnome-shell/Daradazev/2471-3-host_TIME91234567")
                                << QByteArray("gnome-shell/Daradazev/2471-3-host_TIME91234567");
    QTest::newRow("longest") << QByteArray(255, 'k') << QByteArray(255, 'k');
    QTest::newRow("too long") << QByteArray(256, 'k') << QByteArray();
    QTest::newRow("blank inside") << QByteArray("two words") << QByteArray();
    QTest::newRow("line end inside") << QByteArray("abc\nrestore") << QByteArray();
    QTest::newRow("not ASCII") << QByteArray("caf\xc3\xa9") << QByteArray();
  }
  void tokenIsPassedOn() {
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, received);
    std::vector<std::string> tokens;
    ActivationServer server(0x2468, [&tokens](const std::string& given) {
      tokens.push_back(given);
      return true;
    });
    QVERIFY(server.Listening());
    auto answer = std::async(std::launch::async,
                             [&token] { return RestoreApplicationWindow(0x2468, 10000, token.toStdString()); });
    QTRY_VERIFY_WITH_TIMEOUT(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
    QVERIFY(answer.get());
    QCOMPARE(tokens.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(tokens.front()), received);
  }

  void requestsWithTokenAreChecked_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("served");
    QTest::newRow("plain token") << QByteArray("restore a-B_9.z/x:1\n") << true;
    QTest::newRow("empty token") << QByteArray("restore \n") << false;
    QTest::newRow("two blanks") << QByteArray("restore  abc\n") << false;
    QTest::newRow("blank inside") << QByteArray("restore ab cd\n") << false;
    QTest::newRow("tab inside") << QByteArray("restore ab\tcd\n") << false;
    QTest::newRow("control character") << QByteArray("restore ab\x01\n") << false;
    QTest::newRow("not ASCII") << QByteArray("restore ab\xff\n") << false;
    QTest::newRow("second line") << QByteArray("restore abc\nx\n") << false;
    QTest::newRow("longest") << "restore " + QByteArray(255, 't') + "\n" << true;
    QTest::newRow("too long") << "restore " + QByteArray(256, 't') + "\n" << false;
    QTest::newRow("flood") << "restore " + QByteArray(100000, 't') + "\n" << false;
  }
  void requestsWithTokenAreChecked() {
    QFETCH(QByteArray, request);
    QFETCH(bool, served);
    std::vector<std::string> tokens;
    ActivationServer server(0x1357, [&tokens](const std::string& given) {
      tokens.push_back(given);
      return true;
    });
    auto reply = std::async(std::launch::async, [&request] {
      return Exchange(ActivationSocketPath(0x1357), request.toStdString());
    });
    QTRY_VERIFY_WITH_TIMEOUT(reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 15000);
    QCOMPARE(QByteArray::fromStdString(reply.get()), served ? QByteArray("ok\n") : QByteArray());
    QCOMPARE(tokens.size(), std::size_t(served ? 1 : 0));
    if (served) QCOMPARE(QByteArray::fromStdString(tokens.front()), request.mid(8).chopped(1));
  }

  // An owner that is stopped or hung never accepts: once its queue is full
  // a blocking connect would wait in the kernel for good. The asking copy
  // gives up within its bound, whether its connection is queued and never
  // answered or cannot even be queued.
  void unresponsiveOwnerDoesNotHoldUpTheAsker_data() {
    QTest::addColumn<bool>("queueFull");
    QTest::newRow("queued, never answered") << false;
    QTest::newRow("queue full") << true;
  }
  void unresponsiveOwnerDoesNotHoldUpTheAsker() {
    QFETCH(bool, queueFull);
    SilentOwner owner(0x7777);
    QVERIFY(owner.Listening());
    if (queueFull) QVERIFY(owner.FillQueue() >= 0);
    QElapsedTimer clock;
    clock.start();
    auto answer = std::async(std::launch::async, [] { return RestoreApplicationWindow(0x7777, 1000); });
    // Generous: the bound is one second.
    const bool ended = answer.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Free an asker that is stuck, so that the test can end and report it.
    owner.Close();
    QVERIFY2(ended, "the asking copy still waits for an owner that never answers");
    QVERIFY(!answer.get());
    QVERIFY(clock.elapsed() < 30000);
  }

  // A copy that is closing does not come forward and says so: the asking
  // copy may take over once it is gone.
  void closingOwnerSaysSo() {
    int asked = 0;
    ActivationServer server(0x3579, [&asked](const std::string&) {
      ++asked;
      return false;
    });
    QVERIFY(server.Listening());
    auto answer = std::async(std::launch::async, [] { return AskToComeForward(0x3579, 10000, ""); });
    QCOMPARE(Served(answer), ActivationAnswer::Closing);
    QCOMPARE(asked, 1);
    auto again = std::async(std::launch::async, [] { return RestoreApplicationWindow(0x3579, 10000); });
    QVERIFY(!Served(again));
  }

  // Connections that say nothing, a few or a flood of them, neither freeze
  // the owner's window nor keep a real request from being answered within
  // the asking copy's second.
  void silentConnectionsDoNotHoldUpARealRequest_data() {
    QTest::addColumn<int>("silent");
    QTest::newRow("8 ahead") << 8;
    QTest::newRow("more than are kept open") << ActivationServer::kMaxOpenRequests * 3;
  }
  void silentConnectionsDoNotHoldUpARealRequest() {
    QFETCH(int, silent);
    int restored = 0;
    ActivationServer server(0x8888, [&restored] { ++restored; });
    QVERIFY(server.Listening());
    const std::string path = ActivationSocketPath(0x8888);
    // The silent ones connect first, from another process's point of view
    // (a thread here), and stay open; then the real request follows.
    std::vector<int> quiet;
    auto both = std::async(std::launch::async, [&] {
      for (int i = 0; i < silent; ++i) {
        const int fd = SilentConnection(path);
        if (fd >= 0) quiet.push_back(fd);
      }
      return RestoreApplicationWindow(0x8888, 1000);
    });
    const qint64 stall = LongestStall([&both] { return both.wait_for(std::chrono::seconds(0)) != std::future_status::ready; });
    const bool answered = both.get();
    const int connected = static_cast<int>(quiet.size());
    QVERIFY(server.OpenRequests() <= ActivationServer::kMaxOpenRequests);
    QTRY_COMPARE_WITH_TIMEOUT(server.OpenRequests(), 0, 10000);  // each had its time and was dropped
    for (int fd : quiet) ::close(fd);
    QCOMPARE(connected, silent);
    QVERIFY2(answered, "the real request was not answered within its second");
    QCOMPARE(restored, 1);
    // A generous bound for a loaded machine; a blocking server stalls for
    // a fifth of a second per silent connection.
    QVERIFY2(stall < 1500, qPrintable(QString("the event loop stood still for %1 ms").arg(stall)));
  }

  void floodDoesNotHoldUpARealRequest() {
    int restored = 0;
    ActivationServer server(0x9999, [&restored] { ++restored; });
    QVERIFY(server.Listening());
    const std::string path = ActivationSocketPath(0x9999);
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::atomic<bool> flooding{true};
    // Silent connections one after another, each closed after a while by
    // the flooder itself, for as long as the test runs (bounded).
    auto flood = std::async(std::launch::async, [&] {
      std::vector<int> open;
      QElapsedTimer floodClock;
      floodClock.start();
      for (int i = 0; i < 5000 && !stop && floodClock.elapsed() < 5000; ++i) {
        const int fd = SilentConnection(path);
        if (fd >= 0) {
          open.push_back(fd);
          ++made;
        }
        if (open.size() > 64) {
          ::close(open.front());
          open.erase(open.begin());
        }
        ::usleep(500);
      }
      for (int fd : open) ::close(fd);
      flooding = false;
    });
    auto real = std::async(std::launch::async, [&made, &flooding] {
      while (made < 50 && flooding) ::usleep(1000);
      return RestoreApplicationWindow(0x9999, 1000);
    });
    const qint64 stall = LongestStall([&real] { return real.wait_for(std::chrono::seconds(0)) != std::future_status::ready; });
    const bool answered = real.get();
    stop = true;
    while (flood.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QVERIFY2(answered, "the real request was not answered within its second");
    QCOMPARE(restored, 1);
    QVERIFY(server.OpenRequests() <= ActivationServer::kMaxOpenRequests);
    QVERIFY2(stall < 1500, qPrintable(QString("the event loop stood still for %1 ms").arg(stall)));
  }

  // An owner that was stopped (or busy) while copies asked for it finds
  // their requests queued once it runs again; they have all given up by
  // then, and none of them raises its window any more.
  void requestsWhoseSenderGaveUpAreDropped() {
    int restored = 0;
    ActivationServer server(0x6666, [&restored] { ++restored; });
    QVERIFY(server.Listening());
    // The event loop does not run while they ask: the owner is stopped.
    std::vector<std::future<bool>> askers;
    for (int i = 0; i < 3; ++i) {
      askers.push_back(std::async(std::launch::async, [] { return RestoreApplicationWindow(0x6666, 300); }));
    }
    for (auto& asker : askers) QVERIFY(!asker.get());
    // It runs again.
    QTest::qWait(ActivationServer::kRequestWaitMs * 2);
    QTRY_COMPARE_WITH_TIMEOUT(server.OpenRequests(), 0, 10000);
    QCOMPARE(restored, 0);
    // A request made now is carried out.
    auto fresh = std::async(std::launch::async, [] { return RestoreApplicationWindow(0x6666, 10000); });
    QVERIFY(Served(fresh));
    QCOMPARE(restored, 1);
  }

  // Sockets that killed copies left behind go; everything else stays.
  void deadSocketsAreRemoved() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const std::string base = folder.path().toStdString() + "/";
    auto bound = [&base](const std::string& name, bool listening, bool old) {
      int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string path = base + name;
      if (path.size() >= sizeof address.sun_path) qFatal("socket path too long: %s", path.c_str());
      std::memcpy(address.sun_path, path.c_str(), path.size());
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) qFatal("bind");
      if (listening && ::listen(fd, 4) != 0) qFatal("listen");
      if (old) {
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
      }
      if (!listening) ::close(fd);
      return listening ? fd : -1;
    };
    bound("daradazev-0000dead.sock", false, true);
    bound("daradazev-0000beef.sock", false, true);
    const int live = bound("daradazev-00001111.sock", true, true);
    bound("daradazev-00002222.sock", false, false);  // just bound: its copy may be about to listen
    bound("other-00003333.sock", false, true);
    bound("daradazev-0000ABCD.sock", false, true);
    QFile plain(QString::fromStdString(base + "daradazev-00004444.sock"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QFile::link(QString::fromStdString(base + "daradazev-0000dead.sock"),
                        QString::fromStdString(base + "daradazev-00005555.sock")));

    QCOMPARE(RemoveDeadActivationSockets(folder.path().toStdString()), 2);
    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, QStringList({"daradazev-00001111.sock", "daradazev-00002222.sock", "daradazev-00004444.sock",
                                "daradazev-00005555.sock", "daradazev-0000ABCD.sock", "other-00003333.sock"}));
    ::close(live);

    // A folder that others may enter is left alone.
    bound("daradazev-0000dead.sock", false, true);
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup));
    QCOMPARE(RemoveDeadActivationSockets(folder.path().toStdString()), 0);
    QVERIFY(QFileInfo::exists(folder.filePath("daradazev-0000dead.sock")));
  }

  // A new owner clears what killed copies left in its runtime folder.
  void newOwnerRemovesDeadSockets() {
    const std::string dead = ActivationSocketPath(0x0badf00d);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, dead.c_str(), dead.size());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // killed
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, dead.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    ActivationServer server(0x600d, [] {});
    QVERIFY(server.Listening());
    QVERIFY(!QFileInfo::exists(QString::fromStdString(dead)));
  }

  void nobodyListeningMeansNoAnswer() {
    QVERIFY(!RestoreApplicationWindow(0x5555, 1000));
    {
      ActivationServer gone(0x5555, [] {});
    }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(ActivationSocketPath(0x5555))));
    QVERIFY(!RestoreApplicationWindow(0x5555, 1000));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestWindowActivation)
#include "test_window_activation.moc"
