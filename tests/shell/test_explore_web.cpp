// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the support page through a stand-in xdg-open that the test
// controls: what it is given, what each of its answers becomes, and that
// the game never waits for it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "build_settings.h"
#include "test_main.h"
#include "windows/explore_web.h"

namespace {

// Notes every "Error ExploreWeb" box that comes up and closes it with OK.
class BoxCatcher : public QObject {
 public:
  // One caught box as it looked when found; buttons is the count of its buttons, so a box with
  // only OK gives 1.
  struct Box {
    QString title, text;
    QMessageBox::Icon icon;
    QObject* parent;
    int buttons;
  };
  // Filled in the order boxes are found; the tests read its size and boxes[0] to tell whether
  // exactly one box came up.
  QList<Box> boxes;

  // Every 20 ms it scans all top-level widgets. Clicking OK closes the box, so a later pass does
  // not record it again.
  BoxCatcher() {
    connect(&poll_, &QTimer::timeout, this, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // Other windows, hidden boxes and message boxes under any other object name are passed
        // over.
        if (box == nullptr || !box->isVisible() || box->objectName() != "ErrorExploreWeb") continue;
        boxes << Box{box->windowTitle(), box->text(), box->icon(), box->parent(), int(box->buttons().size())};
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll_.start(20);
  }

 private:
  // Owned by the catcher, so polling ends when a test's catcher goes out of scope.
  QTimer poll_;
};

}  // namespace

// Each test sets the exit code the script will return, calls ExploreWeb and then watches the calls
// folder and a BoxCatcher.
class TestExploreWeb : public QObject {
  Q_OBJECT

 private:
  // Holds bin, with the script, and calls, with the files the script writes and reads; all of it
  // is removed with the test object.
  QTemporaryDir folder_;
  QString tools_, calls_;
  QByteArray originalPath_;

  // The script exits with the number in "code", and init never removes that file, so a test that
  // sets no code reuses the last one written.
  void SetExitCode(int code) {
    QFile file(calls_ + "/code");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::number(code));
  }
  QByteArray Call(const char* name) {
    QFile file(calls_ + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }
  // The script writes "started" only after argc and arg1, so once it exists both are in place.
  bool Started() { return QFile::exists(calls_ + "/started"); }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    tools_ = folder_.filePath("bin");
    calls_ = folder_.filePath("calls");
    QVERIFY(QDir().mkpath(tools_));
    QVERIFY(QDir().mkpath(calls_));
    QFile script(tools_ + "/xdg-open");
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script records its argument count and first argument and marks that it started. If
    // "hold" exists, it checks every 0.05 s until "release" appears, then exits with the number in
    // "code". It resets its own PATH so that sleep and cat come from the system folders.
    script.write(QString("#!/bin/sh\n"
                         "PATH=/usr/bin:/bin\n"
                         "calls='%1'\n"
                         "printf '%s' \"$#\" > \"$calls/argc\"\n"
                         "printf '%s' \"$1\" > \"$calls/arg1\"\n"
                         ": > \"$calls/started\"\n"
                         "if [ -e \"$calls/hold\" ]; then\n"
                         "  while [ ! -e \"$calls/release\" ]; do sleep 0.05; done\n"
                         "fi\n"
                         "exit \"$(cat \"$calls/code\")\"\n")
                     .arg(calls_)
                     .toUtf8());
    script.close();
    // Owner read, write and execute, so it runs as a program once bin is on PATH.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Kept so that init rebuilds PATH before each test, which also undoes the PATH that
    // noHandlerForWebAddresses sets.
    originalPath_ = qgetenv("PATH");
  }

  void init() {
    // With bin first, a lookup of xdg-open finds the script before any installed one.
    qputenv("PATH", tools_.toLocal8Bit() + ":" + originalPath_);
    for (const char* name : {"argc", "arg1", "started", "hold", "release"}) QFile::remove(calls_ + "/" + name);
  }

  // Maps a number to the text of the error box; 31, for example, gives "Error Nr: 31 in
  // ShellExecute".
  void errorTexts_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Error: Out of Memory";
    QTest::newRow("2") << 2 << "Error: File not found";
    QTest::newRow("3") << 3 << "Error: Directory not";
    QTest::newRow("11") << 11 << "Fehler: Wrong format in EXE";
    QTest::newRow("5") << 5 << "Error Nr: 5 in ShellExecute";
    QTest::newRow("31") << 31 << "Error Nr: 31 in ShellExecute";
    QTest::newRow("32") << 32 << "Error Nr: 32 in ShellExecute";
  }
  void errorTexts() {
    QFETCH(int, result);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(daradazev::ExploreWebErrorText(result)), text);
  }

  // Exit code of the script to the text of the box: 0 gives no box, 1 and 2 both give the
  // not-found text, 3 gives the text for 31 and 4 the text for 29.
  void handlerAnswers_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("box");  // empty: no box
    QTest::newRow("opened") << 0 << "";
    QTest::newRow("address it can't take") << 1 << "Error: File not found";
    QTest::newRow("file does not exist") << 2 << "Error: File not found";
    QTest::newRow("no tool for it") << 3 << "Error Nr: 31 in ShellExecute";
    QTest::newRow("the tool failed") << 4 << "Error Nr: 29 in ShellExecute";
  }
  void handlerAnswers() {
    QFETCH(int, exitCode);
    QFETCH(QString, box);
    SetExitCode(exitCode);
    QWidget owner;
    owner.show();
    BoxCatcher catcher;
    // Handed over as one argument, never read by a shell.
    const std::string address = "https://support.example/a b?q=$(touch x)&r='s';t";
    daradazev::ExploreWeb(&owner, address);
    QTRY_VERIFY_WITH_TIMEOUT(Started(), 20000);
    if (box.isEmpty()) {
      // With no box expected, 300 ms gives the 20 ms poll several passes to catch a late one.
      QTest::qWait(300);
      QVERIFY(catcher.boxes.isEmpty());
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes.size(), 1, 20000);
      QCOMPARE(catcher.boxes[0].title, QString("Error ExploreWeb"));
      QCOMPARE(catcher.boxes[0].text, box);
      QCOMPARE(catcher.boxes[0].icon, QMessageBox::NoIcon);
      QCOMPARE(catcher.boxes[0].buttons, 1);
      // The box is parented to the window that asked for the page.
      QCOMPARE(catcher.boxes[0].parent, &owner);
    }
    // Exactly one argument, equal byte for byte, means the spaces, quotes, $( ) and ; in the
    // address reached the script unchanged.
    QCOMPARE(Call("argc"), QByteArray("1"));
    QCOMPARE(Call("arg1"), QByteArray::fromStdString(address));
  }

  void missingLocalPages_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("box");
    // Local addresses are checked first: a missing file and a missing folder give different texts,
    // and an empty address counts as a missing file.
    QTest::newRow("page missing") << "file://" + folder_.filePath("absent.html") << "Error: File not found";
    QTest::newRow("folder missing") << "file://" + folder_.filePath("nowhere/support.html") << "Error: Directory not";
    QTest::newRow("plain path missing") << folder_.filePath("absent.html") << "Error: File not found";
    QTest::newRow("empty address") << "" << "Error: File not found";
  }
  void missingLocalPages() {
    QFETCH(QString, address);
    QFETCH(QString, box);
    SetExitCode(0);
    QWidget owner;
    BoxCatcher catcher;
    daradazev::ExploreWeb(&owner, address.toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes.size(), 1, 20000);
    QCOMPARE(catcher.boxes[0].text, box);
    QVERIFY(!Started());  // nothing was launched for a page that isn't there
  }

  void noHandlerForWebAddresses() {
    // This folder is never created, so no xdg-open can be found at all; init restores the real
    // PATH for the next test.
    qputenv("PATH", folder_.filePath("empty").toLocal8Bit());
    QWidget owner;
    BoxCatcher catcher;
    daradazev::ExploreWeb(&owner, "https://support.example/");
    QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes.size(), 1, 20000);
    QCOMPARE(catcher.boxes[0].text, QString("Error Nr: 31 in ShellExecute"));
  }

  void shippedSupportPageOpens() {
    SetExitCode(0);
    QWidget owner;
    BoxCatcher catcher;
    daradazev::ExploreWeb(&owner, daradazev::build::WebSupportSite);
    QTRY_VERIFY_WITH_TIMEOUT(Started(), 20000);
    QCOMPARE(Call("arg1"), QByteArray(daradazev::build::WebSupportSite));
    QTest::qWait(300);
    QVERIFY(catcher.boxes.isEmpty());
    // Besides opening, the shipped support page must have a title and must load nothing from
    // elsewhere.
    QFile shipped(DARADAZEV_SHIPPED_SUPPORT);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray page = shipped.readAll();
    QVERIFY(page.contains("<title>"));
    QVERIFY(!page.contains("http://") && !page.contains("https://") && !page.contains("src="));  // self-contained
  }

  void theGameGoesOnWhileTheHandlerRuns() {
    SetExitCode(3);
    // With "hold" present the script stays running until "release" is written, so the test can
    // check that ExploreWeb has returned and no box is shown yet.
    QFile(calls_ + "/hold").open(QIODevice::WriteOnly);
    QWidget owner;
    BoxCatcher catcher;
    daradazev::ExploreWeb(&owner, "https://support.example/");
    // Back here at once; the handler is started and still busy.
    QTRY_VERIFY_WITH_TIMEOUT(Started(), 20000);
    QTest::qWait(200);
    QVERIFY(catcher.boxes.isEmpty());
    QFile(calls_ + "/release").open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes.size(), 1, 20000);
    QCOMPARE(catcher.boxes[0].text, QString("Error Nr: 31 in ShellExecute"));
  }

  void ownerGoneBeforeTheAnswerShowsNothing() {
    SetExitCode(4);
    QFile(calls_ + "/hold").open(QIODevice::WriteOnly);
    auto owner = std::make_unique<QWidget>();
    BoxCatcher catcher;
    daradazev::ExploreWeb(owner.get(), "https://support.example/");
    QTRY_VERIFY_WITH_TIMEOUT(Started(), 20000);
    // The owner is destroyed while the script is held; its answer, exit 4, would otherwise bring
    // up a box, so one second with no box shows the answer is dropped.
    owner.reset();
    QFile(calls_ + "/release").open(QIODevice::WriteOnly);
    QTest::qWait(1000);
    QVERIFY(catcher.boxes.isEmpty());
  }
};

DARADAZEV_TEST_MAIN(TestExploreWeb)
#include "test_explore_web.moc"
