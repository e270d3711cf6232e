// SPDX-License-Identifier: GPL-3.0-or-later
// The way one copy asks another, by the handle found in the shared record,
// to bring its window back.
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/services/window_activation.h"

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

  void nobodyListeningMeansNoAnswer() {
    QVERIFY(!RestoreApplicationWindow(0x5555, 1000));
    {
      ActivationServer gone(0x5555, [] {});
    }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(ActivationSocketPath(0x5555))));
    QVERIFY(!RestoreApplicationWindow(0x5555, 1000));
  }
};

QTEST_GUILESS_MAIN(TestWindowActivation)
#include "test_window_activation.moc"
