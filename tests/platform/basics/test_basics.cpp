// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/basics/fnv1a.h"
#include "platform/basics/regular_file.h"
#include "special_files.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

Q_DECLARE_METATYPE(std::string)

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
};

DARADAZEV_TEST_GUILESS_MAIN(BasicsTest)
#include "test_basics.moc"
