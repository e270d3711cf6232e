// SPDX-License-Identifier: GPL-3.0-or-later
// The way one copy asks another, by the handle found in the shared record,
// to bring its window back.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/services/window_activation.h"
#include "test_main.h"

using daradazev::ActivationServer;
using daradazev::ActivationSocketPath;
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
    ActivationServer server(0x2468, [&tokens](const std::string& given) { tokens.push_back(given); });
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
    ActivationServer server(0x1357, [&tokens](const std::string& given) { tokens.push_back(given); });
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
