// SPDX-License-Identifier: GPL-3.0-or-later
// What the clock relies on from its tick source.

#include <stdexcept>

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "platform/services/threaded_timer.h"
#include "test_main.h"

using daradazev::TThreadedTimer;

class ThreadedTimerTest : public QObject {
  Q_OBJECT

 private slots:
  void createdStoppedAtOneSecond() {
    TThreadedTimer timer;
    QVERIFY(!timer.enabled());
    QCOMPARE(timer.interval(), 1000);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.setInterval(5);
    QTest::qWait(100);
    QCOMPARE(ticks, 0);
  }

  void ticksWhileEnabled() {
    TThreadedTimer timer;
    timer.setInterval(5);
    int ticks = 0;
    int signalled = 0;
    timer.OnTimer = [&] { ++ticks; };
    connect(&timer, &TThreadedTimer::timer, this, [&] { ++signalled; });
    timer.setEnabled(true);
    QTRY_VERIFY(ticks >= 5);
    QCOMPARE(signalled, ticks);
    QVERIFY(timer.enabled());
  }

  void startingARunningTimerKeepsItsRhythm() {
    // Started again halfway through its period, the timer must tick when the
    // period that is running ends, not a whole period after the second
    // start. The two moments lie a second and a half apart, and each tick is
    // judged against the moment it was started again, so a busy machine that
    // delivers late does not make it fail.
    const int interval = 3000;
    for (int attempt = 0;; ++attempt) {
      TThreadedTimer timer;
      timer.setInterval(interval);
      QElapsedTimer clock;
      qint64 firstTick = -1;
      timer.OnTimer = [&] {
        if (firstTick < 0) firstTick = clock.elapsed();
      };
      clock.start();
      timer.setEnabled(true);
      QTest::qWait(interval / 2);
      const qint64 startedAgain = clock.elapsed();
      if (firstTick >= 0) {
        // The machine was so slow that the tick came first: no test made.
        if (attempt < 2) continue;
        QSKIP("the first tick came before the timer could be started again");
      }
      timer.setEnabled(true);  // must not begin a fresh period
      QTRY_VERIFY_WITH_TIMEOUT(firstTick >= 0, 20000);
      QVERIFY2(firstTick >= interval - 10, qPrintable(QString::number(firstTick)));
      QVERIFY2(firstTick < startedAgain + interval,
               qPrintable(QString("%1 after starting again at %2").arg(firstTick).arg(startedAgain)));
      return;
    }
  }

  void stopDropsATickAlreadyDue() {
    TThreadedTimer timer;
    timer.setInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.setEnabled(true);
    // The period runs out while the UI thread is busy: the tick is due.
    QThread::msleep(60);
    timer.setEnabled(false);
    QTest::qWait(100);
    QCOMPARE(ticks, 0);
  }

  void stopInsideTheHandlerEndsTheTicks() {
    TThreadedTimer timer;
    timer.setInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] {
      ++ticks;
      timer.setEnabled(false);
    };
    timer.setEnabled(true);
    QTRY_COMPARE(ticks, 1);
    QTest::qWait(100);
    QCOMPARE(ticks, 1);
    QVERIFY(!timer.enabled());
  }

  void noTickWhileTheHandlerRuns_data() {
    QTest::addColumn<bool>("restartInside");
    QTest::newRow("plain") << false;
    QTest::newRow("stopped and started inside") << true;
  }
  void noTickWhileTheHandlerRuns() {
    QFETCH(bool, restartInside);
    TThreadedTimer timer;
    timer.setInterval(5);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    timer.OnTimer = [&] {
      ++ticks;
      ++depth;
      deepest = std::max(deepest, depth);
      if (restartInside) {
        timer.setEnabled(false);
        timer.setEnabled(true);
      }
      // A modal box's loop inside the handler: other events go on.
      QEventLoop loop;
      QTimer::singleShot(60, &loop, &QEventLoop::quit);
      loop.exec();
      --depth;
    };
    timer.setEnabled(true);
    QTRY_VERIFY(ticks >= 3);
    QCOMPARE(deepest, 1);
    QVERIFY(timer.enabled());
  }

  void errorInTheHandlerIsSwallowed_data() {
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("running") << false;
    QTest::newRow("stopped by the handler") << true;
  }
  void errorInTheHandlerIsSwallowed() {
    QFETCH(bool, stopFirst);
    TThreadedTimer timer;
    timer.setInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] {
      ++ticks;
      if (stopFirst) timer.setEnabled(false);
      throw std::runtime_error("Unable to write to daradazev.ini");
    };
    timer.setEnabled(true);
    if (stopFirst) {
      QTRY_COMPARE(ticks, 1);
      QTest::qWait(100);
      QCOMPARE(ticks, 1);
      QVERIFY(!timer.enabled());
    } else {
      QTRY_VERIFY(ticks >= 3);
      QVERIFY(timer.enabled());
    }
  }

  void ticksArriveInsideAModalDialog() {
    TThreadedTimer timer;
    timer.setInterval(5);
    QDialog dialog;
    int ticks = 0;
    timer.OnTimer = [&] {
      if (++ticks == 5) dialog.accept();
    };
    timer.setEnabled(true);
    // Should the ticks not come, end the dialog anyway so the test can fail.
    QTimer::singleShot(20000, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(ticks, 5);
  }

  void destroyedByItsOwnHandler() {
    auto* timer = new TThreadedTimer;
    timer->setInterval(5);
    bool ran = false;
    timer->OnTimer = [&] {
      ran = true;
      delete timer;
    };
    timer->setEnabled(true);
    QTRY_VERIFY(ran);
    QTest::qWait(50);
  }
};

DARADAZEV_TEST_MAIN(ThreadedTimerTest)
#include "test_threaded_timer.moc"
