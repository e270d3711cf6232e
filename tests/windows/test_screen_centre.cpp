// SPDX-License-Identifier: GPL-3.0-or-later
// A window opened in the centre of the screen: where no window manager's
// frame ever comes (here the offscreen platform, which has none), nothing
// keeps waiting for one for the rest of the run.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "test_main.h"
#include "windows/screen_centre.h"

using daradazev::CentreOnScreen;

class TestScreenCentre : public QObject {
  Q_OBJECT

 private slots:
  void stopsWaitingForAFrameThatNeverComes_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("watching");
    // Before it is shown the window may still get its frame.
    QTest::newRow("not shown yet") << false << true;
    QTest::newRow("shown, no frame") << true << false;
  }
  void stopsWaitingForAFrameThatNeverComes() {
    QFETCH(bool, shown);
    QFETCH(bool, watching);
    QWidget window;
    window.resize(300, 200);
    CentreOnScreen(&window, QGuiApplication::primaryScreen(), 200);
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(window.frameGeometry().center(), screen->availableGeometry().center());
    QVERIFY(window.findChild<QObject*>("CentreOnceFramed") != nullptr);
    if (shown) {
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Generous against the 200 ms given.
    if (watching) {
      QTest::qWait(1000);
      QVERIFY(window.findChild<QObject*>("CentreOnceFramed") != nullptr);
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QObject*>("CentreOnceFramed") == nullptr, 20000);
    }
    // Still in the centre: giving up moved nothing.
    QCOMPARE(window.frameGeometry().center(), screen->availableGeometry().center());
  }
};

DARADAZEV_TEST_MAIN(TestScreenCentre)
#include "test_screen_centre.moc"
