// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game again from a launcher brings the running copy to the
// keyboard under GNOME's compositor (mutter, headless), the game a native
// Wayland client. Another client stands for what the player was using and
// for the launcher: it holds the keyboard and, after a key press, mints the
// activation token a launcher hands to the program it starts. Headless
// mutter has no input devices of its own; its remote-desktop interface on
// the session bus gives the key press. Everything runs in a bus, a runtime
// folder and a home of its own, and ends with the test.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "test_main.h"

namespace {

constexpr char kRemoteDesktop[] = "org.gnome.Mutter.RemoteDesktop";
constexpr char kDisplayName[] = "wayland-activation-test";
constexpr int kBoundMs = 30000;  // generous: a loaded 2-core machine

// One private desktop: a session bus, mutter on it, and the programs the
// test starts on that desktop. All of them end when it goes.
class Desktop {
 public:
  ~Desktop() {
    if (bus_ != nullptr) {
      bus_.reset();
      QDBusConnection::disconnectFromBus(busName_);
    }
    // Programs first, the compositor and the bus last.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) Stop(it->get());
  }

  // Empty when the desktop is up; otherwise why it is not.
  QString Start() {
    if (!folder_.isValid()) return "no temporary folder";
    for (const char* sub : {"home", "runtime", "config"}) QDir(folder_.path()).mkpath(sub);
    QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mutter_ = QStandardPaths::findExecutable("mutter");
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (mutter_.isEmpty()) return "SKIP: mutter is not installed";
    if (daemon.isEmpty()) return "SKIP: dbus-daemon is not installed";

    // A bus of our own with no services to start: nothing outlives the test.
    const QString busPath = Path("runtime") + "/bus";
    QFile config(Path("bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) return "cannot write the bus configuration";
    config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                                "<auth>EXTERNAL</auth><policy context=\"default\">"
                                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                "<allow own=\"*\"/></policy></busconfig>\n")
                     .arg(busPath)
                     .toUtf8());
    config.close();
    QProcess* bus = Launch(daemon, {"--config-file=" + Path("bus.conf"), "--nofork", "--nopidfile", "--print-address=1"});
    QByteArray address;
    if (!WaitForLine(bus, "unix:", &address)) return "the private session bus did not start";
    busAddress_ = QString::fromUtf8(address);

    QProcess* mutter = Launch(mutter_, {"--wayland", "--headless", "--no-x11", "--virtual-monitor", "1024x768",
                                        "--wayland-display=" + QString(kDisplayName)});
    const QString socket = Path("runtime") + "/" + kDisplayName;
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(socket)) {
      if (mutter->state() == QProcess::NotRunning || clock.elapsed() > kBoundMs) {
        return "SKIP: mutter could not start headless: " +
               QString::fromLocal8Bit(mutter->readAllStandardError().right(400)).simplified();
      }
      QTest::qWait(100);
    }
    compositorUp_ = true;

    busName_ = "desktop-" + QString::number(reinterpret_cast<quintptr>(this));
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress_, busName_));
    if (!bus_->isConnected()) return "cannot reach the private session bus";
    while (!bus_->interface()->isServiceRegistered(kRemoteDesktop)) {
      if (mutter->state() == QProcess::NotRunning || clock.elapsed() > kBoundMs) {
        return "mutter offers no remote-desktop interface";
      }
      QTest::qWait(100);
    }
    // The session lives as long as our connection to the bus: its virtual
    // keyboard is the seat's keyboard.
    QDBusMessage created = Call(QDBusMessage::createMethodCall(kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                                                               kRemoteDesktop, "CreateSession"));
    if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty()) {
      return "no remote-desktop session: " + created.errorMessage();
    }
    session_ = qvariant_cast<QDBusObjectPath>(created.arguments().first()).path();
    QDBusMessage started = Call(QDBusMessage::createMethodCall(kRemoteDesktop, session_,
                                                               QString(kRemoteDesktop) + ".Session", "Start"));
    if (started.type() != QDBusMessage::ReplyMessage) return "remote-desktop session did not start";
    // The session's keyboard joins the seat with its first key, before
    // any window is there to receive it.
    if (!PressKey()) return "the remote-desktop session takes no keys";
    return {};
  }

  // Presses and releases a key (A) on the seat's keyboard.
  bool PressKey() {
    for (bool down : {true, false}) {
      QDBusMessage key = QDBusMessage::createMethodCall(kRemoteDesktop, session_, QString(kRemoteDesktop) + ".Session",
                                                        "NotifyKeyboardKeycode");
      key << quint32(30) << down;
      if (Call(key).type() != QDBusMessage::ReplyMessage) return false;
    }
    return true;
  }

  // Starts a program on this desktop, with the launcher's variables of the
  // caller's own desktop left out.
  QProcess* Launch(const QString& program, const QStringList& arguments,
                   const QList<QPair<QString, QString>>& extra = {}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID",
                             "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XAUTHORITY"}) {
      environment.remove(name);
    }
    environment.insert("HOME", Path("home"));
    environment.insert("XDG_RUNTIME_DIR", Path("runtime"));
    environment.insert("XDG_CONFIG_HOME", Path("config"));
    environment.insert("XDG_CACHE_HOME", Path("home") + "/.cache");
    environment.insert("XDG_DATA_HOME", Path("home") + "/.local/share");
    environment.insert("GSETTINGS_BACKEND", "memory");
    environment.insert("NO_AT_BRIDGE", "1");
    if (!busAddress_.isEmpty()) environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    // Clients of the compositor, not the compositor itself.
    if (compositorUp_) {
      environment.insert("WAYLAND_DISPLAY", kDisplayName);
      environment.insert("QT_QPA_PLATFORM", "wayland");
    }
    for (const auto& [name, value] : extra) environment.insert(name, value);
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(Path("home"));
    process->setProgram(program);
    process->setArguments(arguments);
    process->start();
    processes_.push_back(std::move(process));
    return processes_.back().get();
  }

  // Waits for a line of a program's report that starts with `start`.
  // What a program has reported so far, for messages.
  static QByteArray Seen(QProcess* process) { return process->property("seen").toByteArray(); }

  static bool WaitForLine(QProcess* process, const QByteArray& start, QByteArray* line = nullptr) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kBoundMs) {
      while (process->canReadLine()) {
        QByteArray next = process->readLine().trimmed();
        process->setProperty("seen", process->property("seen").toByteArray() + next + "; ");
        if (next.startsWith(start)) {
          if (line != nullptr) *line = next;
          return true;
        }
      }
      if (process->state() == QProcess::NotRunning && !process->canReadLine()) return false;
      process->waitForReadyRead(100);
    }
    return false;
  }

 private:
  QString Path(const QString& name) const { return folder_.path() + "/" + name; }

  QDBusMessage Call(const QDBusMessage& message) { return bus_->call(message, QDBus::Block, kBoundMs); }

  static void Stop(QProcess* process) {
    if (process->state() == QProcess::NotRunning) return;
    process->closeWriteChannel();
    process->terminate();
    if (!process->waitForFinished(kBoundMs)) {
      process->kill();
      process->waitForFinished(kBoundMs);
    }
  }

  QTemporaryDir folder_;
  QString mutter_;
  QString busAddress_;
  QString busName_;
  QString session_;
  bool compositorUp_ = false;
  std::unique_ptr<QDBusConnection> bus_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace

class TestWaylandActivation : public QObject {
  Q_OBJECT

 private slots:
  void secondStartBringsRunningCopyToKeyboard_data() {
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QByteArray>("focused");
    // Debian 12's GLib hands the Wayland token over in DESKTOP_STARTUP_ID,
    // later ones in XDG_ACTIVATION_TOKEN.
    QTest::newRow("main window, XDG_ACTIVATION_TOKEN") << false << "XDG_ACTIVATION_TOKEN" << QByteArray("main");
    QTest::newRow("main window, DESKTOP_STARTUP_ID") << false << "DESKTOP_STARTUP_ID" << QByteArray("main");
    QTest::newRow("dialog open, XDG_ACTIVATION_TOKEN") << true << "XDG_ACTIVATION_TOKEN" << QByteArray("dialog");
    QTest::newRow("dialog open, DESKTOP_STARTUP_ID") << true << "DESKTOP_STARTUP_ID" << QByteArray("dialog");
  }
  void secondStartBringsRunningCopyToKeyboard() {
    QFETCH(bool, dialog);
    QFETCH(QString, variable);
    QFETCH(QByteArray, focused);
    Desktop desktop;
    if (const QString failure = desktop.Start(); !failure.isEmpty()) {
      if (failure.startsWith("SKIP: ")) QSKIP(qPrintable(failure.mid(6)));
      QFAIL(qPrintable(failure));
    }
    const QString probe = QStringLiteral(DARADAZEV_ACTIVATION_PROBE_PATH);

    // The game runs and has the keyboard.
    QProcess* running = desktop.Launch(probe, dialog ? QStringList{"--dialog"} : QStringList{});
    QVERIFY2(Desktop::WaitForLine(running, "running"), "the game did not start");
    QVERIFY2(Desktop::WaitForLine(running, "focus " + focused), "the game never had the keyboard: " + Desktop::Seen(running));

    // The player turns to another program, which takes the keyboard; a key
    // press there starts the game again, with a token for that press.
    QProcess* launcher = desktop.Launch(QStringLiteral(DARADAZEV_FOCUS_CLIENT_PATH), {});
    // The keyboard may reach its window before it says "ready": wait for
    // the keyboard alone, which it gets only once its window is up.
    QVERIFY2(Desktop::WaitForLine(launcher, "enter"),
             "the launcher's window did not come up or get the keyboard: " + Desktop::Seen(launcher));
    QVERIFY2(Desktop::WaitForLine(running, "focus none"), "the game kept the keyboard: " + Desktop::Seen(running));
    // One key press only: the compositor grants the token no more than the
    // time of its press, and a later press in the launcher would make the
    // launcher's own use newer than that.
    QByteArray token;
    bool pressed = false;
    QElapsedTimer clock;
    clock.start();
    while (token.isEmpty() && clock.elapsed() < kBoundMs) {
      if (!pressed) QVERIFY(desktop.PressKey());
      QElapsedTimer wait;
      wait.start();
      // The seat's keyboard may need a moment before its keys reach a window.
      while (token.isEmpty() && wait.elapsed() < 2000) {
        launcher->waitForReadyRead(100);
        while (launcher->canReadLine()) {
          const QByteArray line = launcher->readLine().trimmed();
          launcher->setProperty("seen", Desktop::Seen(launcher) + line + "; ");
          if (line.startsWith("key ")) pressed = true;
          if (line.startsWith("token ")) token = line.mid(6);
          QVERIFY2(line != "leave", "the launcher lost the keyboard before the second start: " + Desktop::Seen(running));
        }
      }
    }
    QVERIFY2(!token.isEmpty(), "no activation token for the key press");

    QProcess* second = desktop.Launch(probe, {}, {{variable, QString::fromLatin1(token)}});
    QVERIFY2(second->waitForFinished(kBoundMs), "the second copy did not hand over");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY2(second->exitCode() == 0,
             "the second copy ended with " + QByteArray::number(second->exitCode()) + ": " +
                 second->readAllStandardError().right(4000));
    QVERIFY(Desktop::WaitForLine(running, "restored"));

    // The compositor moved the keyboard: away from the launcher, to the
    // window where the player's keys belong.
    QVERIFY2(Desktop::WaitForLine(launcher, "leave"), "the launcher kept the keyboard: " + Desktop::Seen(launcher));
    QVERIFY2(Desktop::WaitForLine(running, "focus " + focused),
             "the game did not get the keyboard: " + Desktop::Seen(running));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestWaylandActivation)
#include "test_wayland_activation.moc"
