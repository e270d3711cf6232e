// SPDX-License-Identifier: GPL-3.0-or-later
// Started where there is no desktop (over SSH, on a machine without one,
// with a display named that does not answer), the game says so in one line
// on the console and ends with exit code 1: no abort, no core, nothing else
// printed. When a window system fails to come up all the same (an unknown
// platform, a plugin that cannot load), Qt's own lines follow that line.
// Platforms that need no display still start.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/check_previous.h"
#include "shell/display_check.h"
#include "test_main.h"

namespace {

using Environment = std::map<std::string, std::string>;

Environment Parse(const QStringList& settings) {
  Environment environment;
  for (const QString& setting : settings) {
    const qsizetype equals = setting.indexOf('=');
    environment[setting.left(equals).toStdString()] = setting.mid(equals + 1).toStdString();
  }
  return environment;
}

// The single-instance record of the game in `runtime`, if one is there.
std::optional<daradazev::InstanceRecord> RecordIn(const QString& runtime) {
  const std::string program = QFileInfo(QStringLiteral(DARADAZEV_GAME_PATH)).canonicalFilePath().toStdString();
  const std::string path = QFile::encodeName(runtime).toStdString() +
                           daradazev::InstanceRecordName(program, static_cast<unsigned>(::getuid()));
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  daradazev::InstanceRecord record{};
  const bool whole = ::pread(fd, &record, sizeof record, 0) == static_cast<ssize_t>(sizeof record);
  ::close(fd);
  if (!whole) return std::nullopt;
  return record;
}

// A display number that no X server on this machine has taken.
QString UnusedDisplay() {
  for (int number = 987;; ++number) {
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
      return QStringLiteral(":%1").arg(number);
    }
  }
}

}  // namespace

class TestNoDisplay : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  int socket_ = -1;

  // The game with nothing of the caller's display settings, plus `settings`.
  QProcess* StartGame(const QStringList& settings, const QStringList& arguments = {}) {
    auto* game = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
      environment.remove(name);
    }
    environment.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
    environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    for (const QString& setting : settings) {
      const qsizetype equals = setting.indexOf('=');
      environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    game->setProcessEnvironment(environment);
    game->setWorkingDirectory(home_.path());
    game->start(QStringLiteral(DARADAZEV_GAME_PATH), arguments);
    return game;
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    QVERIFY(QDir(home_.path()).mkdir("runtime"));
    QVERIFY(QFile::setPermissions(home_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(home_.path()).mkdir("config"));
    QVERIFY(QDir(home_.path()).mkdir("broken-libraries"));
    QFile broken(home_.filePath("broken-libraries/libQt6WaylandClient.so.6"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("no shared library\n");
    // A socket where a Wayland compositor listens (nobody ever answers on
    // it, but a connection to it is made).
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socket_ >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(home_.filePath("runtime/wayland-test"));
    QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    QCOMPARE(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(socket_, 8), 0);
  }
  void cleanupTestCase() {
    if (socket_ >= 0) ::close(socket_);
  }

  // The decision itself, from the environment, the arguments and which
  // displays answer.
  void decision_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("answering");  // displays that answer a connection
    QTest::addColumn<bool>("noDisplay");
    const QString runtime = "XDG_RUNTIME_DIR=/run/user/1000";
    const QStringList both{":0", "/run/user/1000/wayland-0", "/run/user/1000/wayland-1", "/sockets/wayland"};
    QTest::newRow("nothing at all") << QStringList() << QStringList() << both << true;
    QTest::newRow("X11 display") << QStringList{"DISPLAY=:0"} << QStringList() << both << false;
    QTest::newRow("X11 display that does not answer") << QStringList{"DISPLAY=:0"} << QStringList()
                                                      << QStringList() << true;
    QTest::newRow("Wayland socket named by path")
        << QStringList{"WAYLAND_DISPLAY=/sockets/wayland"} << QStringList() << both << false;
    QTest::newRow("Wayland socket named, in the runtime folder")
        << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList() << both << false;
    QTest::newRow("Wayland's default socket") << QStringList{runtime} << QStringList() << both << false;
    QTest::newRow("Wayland without a runtime folder") << QStringList{"WAYLAND_DISPLAY=wayland-1"} << QStringList()
                                                      << both << true;
    QTest::newRow("Wayland socket that does not answer")
        << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList() << QStringList{":0"} << true;
    QTest::newRow("Wayland socket handed over") << QStringList{"WAYLAND_SOCKET=3"} << QStringList()
                                                << QStringList() << false;
    QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList() << QStringList()
                               << false;
    QTest::newRow("offscreen with options") << QStringList{"QT_QPA_PLATFORM=offscreen:fontengine=freetype"}
                                            << QStringList() << QStringList() << false;
    QTest::newRow("xcb asked, no display") << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList() << both << true;
    QTest::newRow("xcb asked, Wayland there") << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_SOCKET=3"}
                                              << QStringList() << both << true;
    QTest::newRow("wayland then xcb, X11 there") << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"}
                                                 << QStringList() << both << false;
    QTest::newRow("wayland then xcb, only X11 answers")
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0", runtime} << QStringList()
        << QStringList{":0"} << false;
    QTest::newRow("-platform wins") << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-platform", "offscreen"}
                                    << QStringList() << false;
    QTest::newRow("--platform wins") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"--platform", "xcb"}
                                     << both << true;
    QTest::newRow("-display names one") << QStringList() << QStringList{"-display", ":0"} << both << false;
    QTest::newRow("-display wins over DISPLAY") << QStringList{"DISPLAY=:0"} << QStringList{"-display", ":5"}
                                                << both << true;
  }
  void decision() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, answering);
    QFETCH(bool, noDisplay);
    const Environment values = Parse(environment);
    std::vector<std::string> words{"daradazev"};
    for (const QString& argument : arguments) words.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const bool decided = daradazev::NoDisplay(
        int(words.size()), argv.data(),
        [&](const char* name) {
          const auto found = values.find(name);
          return found != values.end() ? found->second : std::string();
        },
        [&](std::string_view platform, const std::string& display) {
          // X11 displays are named ":n", Wayland sockets by their path.
          return (platform == "xcb") == (display.front() == ':') &&
                 answering.contains(QString::fromStdString(display));
        });
    QCOMPARE(decided, noDisplay);
  }

  // The real game, started as a terminal would start it.
  void oneLineAndExitCodeOne_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("no display at all") << QStringList();
    QTest::newRow("X11 asked for") << QStringList{"QT_QPA_PLATFORM=xcb"};
    QTest::newRow("Wayland asked for") << QStringList{"QT_QPA_PLATFORM=wayland"};
    // Named, but nobody answers.
    QTest::newRow("display that does not answer") << QStringList{"DISPLAY=" + UnusedDisplay()};
    QTest::newRow("X11 named, display does not answer")
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + UnusedDisplay()};
    QTest::newRow("Wayland socket that is not there")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + home_.filePath("runtime/nonesuch")};
    // Qt's plugin is never asked: there is nothing for it to say.
    QTest::newRow("plugin account asked for") << QStringList{"QT_DEBUG_PLUGINS=1", "DISPLAY=" + UnusedDisplay()};
  }
  void oneLineAndExitCodeOne() {
    QFETCH(QStringList, environment);
    QProcess* game = StartGame(environment);
    QVERIFY(game->waitForFinished(30000));
    QCOMPARE(game->exitStatus(), QProcess::NormalExit);  // no abort, no core
    QCOMPARE(game->exitCode(), 1);
    QCOMPARE(game->readAllStandardError(), QByteArray(daradazev::NeedsDesktopMessage));
    QCOMPARE(game->readAllStandardOutput(), QByteArray());
  }

  // When a window system fails to come up though nothing is missing that
  // the game can see, the one line comes first and Qt's own lines follow
  // it: they tell what is wrong.
  void qtLinesFollowTheOneLine_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentioned");  // a word of Qt's lines
    QTest::newRow("unknown platform named") << QStringList{"QT_QPA_PLATFORM=nonesuch"} << QStringList() << "nonesuch";
    QTest::newRow("unknown platform as argument")
        << QStringList() << QStringList{"-platform", "nonesuch"} << "nonesuch";
    // A compositor's socket takes the connection, but the Wayland plugin
    // cannot load: the library it needs is no library at all.
    QTest::newRow("plugin that cannot load")
        << QStringList{"LD_LIBRARY_PATH=" + home_.filePath("broken-libraries"), "QT_QPA_PLATFORM=wayland",
                       "WAYLAND_DISPLAY=" + home_.filePath("runtime/wayland-test")}
        << QStringList() << "\"wayland\"";
  }
  void qtLinesFollowTheOneLine() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentioned);
    QProcess* game = StartGame(environment, arguments);
    QVERIFY(game->waitForFinished(30000));
    QCOMPARE(game->exitStatus(), QProcess::NormalExit);  // no abort, no core
    QCOMPARE(game->exitCode(), 1);
    const QByteArray errors = game->readAllStandardError();
    const QByteArray line(daradazev::NeedsDesktopMessage);
    QVERIFY2(errors.startsWith(line), errors.constData());
    const QByteArray rest = errors.mid(line.size());
    QVERIFY2(rest.contains(mentioned.toUtf8()), errors.constData());
    QVERIFY2(!rest.contains(line), errors.constData());  // said once
    QCOMPARE(game->readAllStandardOutput(), QByteArray());
  }

  // A platform that needs no display starts the game as usual, and the copy
  // that stopped for want of a display left the single-instance record
  // alone: this one counts itself in and runs.
  void platformsWithoutDisplayStillStart_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("QT_QPA_PLATFORM") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList();
    QTest::newRow("-platform") << QStringList() << QStringList{"-platform", "offscreen"};
  }
  void platformsWithoutDisplayStillStart() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    const QString runtime = home_.filePath("runtime");
    QProcess* headless = StartGame({});
    QVERIFY(headless->waitForFinished(30000));
    QCOMPARE(headless->exitCode(), 1);
    QVERIFY2(!RecordIn(runtime).has_value(), "the copy without a display touched the record");
    QProcess* game = StartGame(environment, arguments);
    QVERIFY(game->waitForStarted(30000));
    // Running, and counted in by the guard: the record shows it, and the
    // process is still there. A copy stopped by a missing display or by the
    // guard never counts itself in. Generous for a loaded machine.
    QElapsedTimer clock;
    clock.start();
    while (!(RecordIn(runtime).has_value() && RecordIn(runtime)->Count == 1) && clock.elapsed() < 30000 &&
           game->state() == QProcess::Running) {
      game->waitForFinished(50);
    }
    QVERIFY2(game->state() == QProcess::Running, game->readAllStandardError().constData());
    QVERIFY2(RecordIn(runtime).has_value(), "the game did not count itself in within 30 s");
    QCOMPARE(RecordIn(runtime)->Count, 1);
    ::kill(static_cast<pid_t>(game->processId()), SIGTERM);
    QVERIFY(game->waitForFinished(30000));
    QCOMPARE(game->exitStatus(), QProcess::NormalExit);
    QCOMPARE(game->exitCode(), 0);
    QVERIFY2(!game->readAllStandardError().contains("graphical desktop"), "");
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
