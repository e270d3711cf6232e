// SPDX-License-Identifier: GPL-3.0-or-later
// What the game reads of the desktop's wishes through the settings portal,
// against a stand-in portal on a private session bus: Large Text's factor
// and the wish for more contrast, wrapped as the portal wraps them, and
// nothing where the portal or a key is missing.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusVariant>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "platform/display/desktop_settings.h"
#include "test_main.h"

using namespace daradazev;

// The portal's Settings interface, answering from a table; it runs on a
// thread of its own, as the game's call blocks the one that makes it.
class StandInPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  // Keys are the namespace and the key joined by one space, the same form Read builds for its
  // lookup.
  QMap<QString, QVariant> values;  // "namespace key" -> value

 public slots:
  // Exported as a D-Bus method; a key missing from the table becomes a NotFound error reply, which
  // the reading code must treat as no value.
  QDBusVariant Read(const QString& space, const QString& key) {
    const auto found = values.constFind(space + ' ' + key);
    if (found == values.constEnd()) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
      // Once sendErrorReply is called, Qt D-Bus sends the error and ignores this return value.
      return {};
    }
    // The portal hands a variant inside the variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
  }
};

// initTestCase starts a private dbus-daemon, points the session bus address at it, and serves the
// portal object from its own thread; each reading row then fills the table and reads it.
class TestDesktopSettings : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  // The daemon process; it is killed in cleanupTestCase.
  QProcess bus_;
  QThread portalThread_;
  // Created in initTestCase and deleted after its thread has stopped.
  StandInPortal* portal_ = nullptr;

 private slots:
  void initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // The test is skipped, not failed, on machines without the daemon.
    if (daemon.isEmpty()) QSKIP("dbus-daemon is not installed (./run test installs it)");
    QVERIFY(folder_.isValid());
    QFile config(folder_.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The daemon listens in a socket directory inside the temporary folder, and its policy lets
    // any connection own names and send to any destination.
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                 "<listen>unix:dir=" + folder_.path().toUtf8() + "</listen><auth>EXTERNAL</auth>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                 "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    // --nofork keeps the daemon a child that kill() can stop; --print-address=1 writes its address
    // to standard output, read below.
    bus_.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
    QVERIFY(bus_.waitForStarted(10000));
    // The address may come later than process start, so this waits up to 10 s for a full line.
    QVERIFY(QTest::qWaitFor([this] { return bus_.canReadLine(); }, 10000));
    const QByteArray address = bus_.readLine().trimmed();
    // Set before any session bus connection is made, so code that connects afterwards reaches this
    // daemon.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    portal_ = new StandInPortal;
    // Moved to the thread before it is registered, so its calls are handled there while
    // ReadDesktopReading blocks the main thread.
    portal_->moveToThread(&portalThread_);
    portalThread_.start();
    // A named connection of its own, so the portal's service is owned apart from the connection
    // the code under test uses.
    QDBusConnection served = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("portal"));
    QVERIFY(served.isConnected());
    QVERIFY(served.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal_,
                                  QDBusConnection::ExportAllSlots));
    QVERIFY(served.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
  }
  // The thread is stopped before the object living on it is deleted, then the connection and the
  // daemon are closed.
  void cleanupTestCase() {
    portalThread_.quit();
    portalThread_.wait();
    delete portal_;
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    bus_.kill();
    bus_.waitForFinished(5000);
  }

  void reading_data() {
    QTest::addColumn<QVariantMap>("values");
    // The sentinels -1 and 0 mean the reading must have no value at all.
    QTest::addColumn<double>("textScaling");  // 0: none
    QTest::addColumn<int>("highContrast");    // -1: none
    QTest::newRow("nothing set") << QVariantMap() << 0.0 << -1;
    QTest::newRow("Large Text") << QVariantMap{{"org.gnome.desktop.interface text-scaling-factor", 1.25}} << 1.25
                                << -1;
    // An unsigned 1 for appearance contrast means more contrast was asked; 0 means no preference
    // and reads as false.
    QTest::newRow("more contrast asked") << QVariantMap{{"org.freedesktop.appearance contrast", 1u}} << 0.0 << 1;
    QTest::newRow("no preference") << QVariantMap{{"org.freedesktop.appearance contrast", 0u}} << 0.0 << 0;
    QTest::newRow("GNOME's High Contrast")
        << QVariantMap{{"org.gnome.desktop.a11y.interface high-contrast", true}} << 0.0 << 1;
    // GNOME's high-contrast true wins over the portal's 0.
    QTest::newRow("GNOME's when the portal says no preference")
        << QVariantMap{{"org.freedesktop.appearance contrast", 0u},
                       {"org.gnome.desktop.a11y.interface high-contrast", true}}
        << 0.0 << 1;
  }
  void reading() {
    QFETCH(QVariantMap, values);
    QFETCH(double, textScaling);
    QFETCH(int, highContrast);
    // The table outlives each row, so it is emptied before this row's values go in.
    portal_->values.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) portal_->values.insert(it.key(), it.value());
    const DesktopReading reading = ReadDesktopReading();
    QCOMPARE(reading.textScaling.has_value(), textScaling > 0);
    // Compared exactly: 1.25 must come back unchanged.
    if (textScaling > 0) QCOMPARE(*reading.textScaling, textScaling);
    QCOMPARE(reading.highContrast.has_value(), highContrast >= 0);
    // 1 stands for true and 0 for false.
    if (highContrast >= 0) QCOMPARE(*reading.highContrast, highContrast == 1);
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestDesktopSettings)
#include "test_desktop_settings.moc"
