// SPDX-License-Identifier: GPL-3.0-or-later
// The launch token a second copy takes from its launcher, and the launch
// time inside a startup id.
#include <QtTest>

#include "platform/activation/launch_token.h"
#include "test_main.h"

using daradazev::LaunchTime;
using daradazev::LaunchToken;
using daradazev::TakeLaunchToken;

// Each row sets both variables, takes the token once, and checks the result and what is left in
// the environment.
class TestLaunchToken : public QObject {
  Q_OBJECT

 private:
  // Sets `name` to `value` when `set` is true and removes it otherwise, so a variable set to an
  // empty value differs from one that is absent.
  static void Set(const char* name, const QByteArray& value, bool set) {
    if (set) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }

 private slots:
  void tokenComesFromTheLauncher_data() {
    QTest::addColumn<bool>("hasActivation");
    QTest::addColumn<QByteArray>("activation");
    QTest::addColumn<bool>("hasStartupId");
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<QByteArray>("taken");
    // XDG_ACTIVATION_TOKEN wins over DESKTOP_STARTUP_ID. An empty one falls through to the startup
    // id, and a value with a blank or tab, or of 256 bytes, is refused, leaving nothing.
    QTest::newRow("neither") << false << QByteArray() << false << QByteArray() << QByteArray();
    QTest::newRow("activation token") << true << QByteArray("wl-token-1") << false << QByteArray()
                                      << QByteArray("wl-token-1");
    QTest::newRow("startup id") << false << QByteArray() << true << QByteArray("launcher/x/1-0-host_TIME5")
                                << QByteArray("launcher/x/1-0-host_TIME5");
    QTest::newRow("both: activation first") << true << QByteArray("wl-token-2") << true << QByteArray("sn-id")
                                            << QByteArray("wl-token-2");
    QTest::newRow("empty activation token") << true << QByteArray() << true << QByteArray("sn-id")
                                            << QByteArray("sn-id");
    QTest::newRow("unusable") << true << QByteArray("a b") << false << QByteArray() << QByteArray();
    QTest::newRow("too long") << false << QByteArray() << true << QByteArray(256, 'x') << QByteArray();
    // A token that can't be passed on does not hide a good one in the other variable.
    QTest::newRow("unusable activation token, good startup id")
        << true << QByteArray("a b") << true << QByteArray("sn-id") << QByteArray("sn-id");
    QTest::newRow("activation token too long, good startup id")
        << true << QByteArray(256, 'x') << true << QByteArray("launcher/x/1-0-host_TIME5")
        << QByteArray("launcher/x/1-0-host_TIME5");
    QTest::newRow("both unusable") << true << QByteArray("a\tb") << true << QByteArray(256, 'y') << QByteArray();
  }
  void tokenComesFromTheLauncher() {
    QFETCH(bool, hasActivation);
    QFETCH(QByteArray, activation);
    QFETCH(bool, hasStartupId);
    QFETCH(QByteArray, startupId);
    QFETCH(QByteArray, taken);
    Set("XDG_ACTIVATION_TOKEN", activation, hasActivation);
    Set("DESKTOP_STARTUP_ID", startupId, hasStartupId);
    // Takes the token from the variables set just above; LaunchToken() then returns what was
    // taken, or an empty string.
    TakeLaunchToken();
    QCOMPARE(QByteArray::fromStdString(LaunchToken()), taken);
    // The environment is left as it was: the running copy's toolkit still
    // needs its own startup id.
    QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), activation);
    QCOMPARE(qgetenv("DESKTOP_STARTUP_ID"), startupId);
    // qgetenv gives an empty array both for an unset variable and for an empty one; this check
    // tells the two apart.
    QCOMPARE(qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"), hasStartupId);
    // Removed so that the next row starts from an environment with neither variable.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
  }

  void launchTimeComesFromTheStartupId_data() {
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<qulonglong>("time");
    // The digits after the last "_TIME" give the time. Anything other than plain digits up to the
    // end, no digits at all, or a value above 4294967295 gives 0. In "a_TIME7-b_TIME8" the last
    // marker counts, so the time is 8.
    QTest::newRow("suffix") << QByteArray("gnome-shell/Daradazev/2471-3-host_TIME91234567") << 91234567ull;
    QTest::newRow("largest") << QByteArray("x_TIME4294967295") << 4294967295ull;
    QTest::newRow("beyond 32 bits") << QByteArray("x_TIME4294967296") << 0ull;
    QTest::newRow("none") << QByteArray("3f8c2a1e-0b7d-4c55") << 0ull;
    QTest::newRow("no digits") << QByteArray("x_TIME") << 0ull;
    QTest::newRow("not digits") << QByteArray("x_TIME12a") << 0ull;
    QTest::newRow("sign") << QByteArray("x_TIME-5") << 0ull;
    QTest::newRow("last one counts") << QByteArray("a_TIME7-b_TIME8") << 8ull;
  }
  void launchTimeComesFromTheStartupId() {
    QFETCH(QByteArray, startupId);
    QFETCH(qulonglong, time);
    QCOMPARE(static_cast<qulonglong>(LaunchTime(startupId.toStdString())), time);
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestLaunchToken)
#include "test_launch_token.moc"
