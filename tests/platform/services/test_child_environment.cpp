// SPDX-License-Identifier: GPL-3.0-or-later
// Settings the game makes for itself alone at start-up: they stay in its own
// environment, and the programs it starts (the web page's handler) get the
// environment as it was.
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "platform/services/child_environment.h"
#include "platform/services/shell_execute.h"
#include "test_main.h"

using daradazev::ChildEnvironment;
using daradazev::SetForThisProgramOnly;

class TestChildEnvironment : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  // What a program the game starts sees of `name`: its value, or "<unset>".
  QByteArray SeenByHandler(const QByteArray& name) {
    const QString seen = folder_.filePath("seen");
    QFile::remove(seen);
    QFile script(folder_.filePath("bin/xdg-open"));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "<no script>";
    script.write("#!/bin/sh\nprintf '%s' \"${" + name + "-<unset>}\" > '" + seen.toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int result = -1;
    QObject context;
    daradazev::ShellExecuteOpen(&context, "https://example.org/", [&result](int answer) { result = answer; });
    QDeadlineTimer deadline(20000);
    while (result == -1 && !deadline.hasExpired()) QTest::qWait(20);
    QFile file(seen);
    return result == daradazev::SE_SUCCESS && file.open(QIODevice::ReadOnly) ? file.readAll() : "<not run>";
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath("bin"));
    qputenv("PATH", folder_.filePath("bin").toLocal8Bit() + ":/usr/bin:/bin");
  }

  void settingStaysHereAndChildrenGetTheOriginal_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("wasSet");
    QTest::addColumn<QByteArray>("original");
    QTest::newRow("not set before") << QByteArray("DARADAZEV_TEST_SETTING_A") << false << QByteArray("<unset>");
    QTest::newRow("set before") << QByteArray("DARADAZEV_TEST_SETTING_B") << true << QByteArray("0");
    QTest::newRow("empty before") << QByteArray("DARADAZEV_TEST_SETTING_C") << true << QByteArray();
  }
  void settingStaysHereAndChildrenGetTheOriginal() {
    QFETCH(QByteArray, name);
    QFETCH(bool, wasSet);
    QFETCH(QByteArray, original);
    if (wasSet) ::setenv(name.constData(), original.constData(), 1);
    SetForThisProgramOnly(name.constData(), "1");
    // Set again later: what children get is still the value from before the first.
    SetForThisProgramOnly(name.constData(), "2");
    QCOMPARE(QByteArray(std::getenv(name.constData())), QByteArray("2"));
    QCOMPARE(ChildEnvironment().contains(QString::fromLatin1(name)), wasSet);
    QCOMPARE(ChildEnvironment().value(QString::fromLatin1(name), "<unset>").toLatin1(), original);
    QCOMPARE(SeenByHandler(name), original);
    // This process keeps it.
    QCOMPARE(QByteArray(std::getenv(name.constData())), QByteArray("2"));
  }

  void otherVariablesPassUnchanged() {
    ::setenv("DARADAZEV_TEST_OTHER", "kept as it is", 1);
    QCOMPARE(SeenByHandler("DARADAZEV_TEST_OTHER"), QByteArray("kept as it is"));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestChildEnvironment)
#include "test_child_environment.moc"
