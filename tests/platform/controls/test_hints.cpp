// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QHelpEvent>
#include <QToolTip>

#include "platform/controls/hint.h"
#include "platform/controls/panel.h"
#include "test_main.h"

using namespace daradazev;

// Each test runs once per row of its _data slot: the first sets a hint's text and shown state step
// by step, the second checks what a hover really brings up.
class TestHints : public QObject {
  Q_OBJECT
 private slots:
  void tooltipFollowsTheHintState_data();
  void tooltipFollowsTheHintState();
  void hoverShowsOnlyAShownHint_data();
  void hoverShowsOnlyAShownHint();
};

// Steps: "+" shows the hint, "-" hides it, anything else sets it as the text.
void TestHints::tooltipFollowsTheHintState_data() {
  // Columns: the steps taken in order, the tooltip the widget must end with, and what HintShown
  // must report afterwards.
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("tooltip");
  QTest::addColumn<bool>("shown");
  QTest::newRow("never shown") << QStringList{"Click to Solve"} << "" << false;
  QTest::newRow("shown") << QStringList{"Click to Solve", "+"} << "Click to Solve" << true;
  QTest::newRow("shown first, text later") << QStringList{"+", "Help File"} << "Help File" << true;
  QTest::newRow("hidden again") << QStringList{"Click to Solve", "+", "-"} << "" << false;
  QTest::newRow("back on keeps the text") << QStringList{"Click to Solve", "+", "-", "+"} << "Click to Solve" << true;
  // Text set, hidden before ever being shown, then replaced and shown: the tooltip carries the
  // newest text, "Web Support Site".
  QTest::newRow("text changed while hidden") << QStringList{"Click to Solve", "-", "Web Support Site", "+"}
                                             << "Web Support Site" << true;
}

void TestHints::tooltipFollowsTheHintState() {
  QFETCH(QStringList, steps);
  QFETCH(QString, tooltip);
  QFETCH(bool, shown);
  QWidget widget;
  // Holds the last text step, which Hint must return whether the hint is on or off; it stays empty
  // when a row has no text step.
  QString lastText;
  for (const QString& step : steps) {
    if (step == "+") SetHintShown(&widget, true);
    else if (step == "-") SetHintShown(&widget, false);
    else SetHint(&widget, lastText = step);
  }
  // The tooltip is empty whenever the hint ends hidden, even though text was set, as in the "never
  // shown" and "hidden again" rows.
  QCOMPARE(widget.toolTip(), tooltip);
  QCOMPARE(HintShown(&widget), shown);
  QCOMPARE(Hint(&widget), lastText);
}

void TestHints::hoverShowsOnlyAShownHint_data() {
  QTest::addColumn<bool>("shown");
  QTest::newRow("hint shown") << true;
  QTest::newRow("hint not shown") << false;
}

// What the player sees: the tooltip pops up on hover only with the hint on.
void TestHints::hoverShowsOnlyAShownHint() {
  QFETCH(bool, shown);
  // A tooltip left up by an earlier row would pass the shown check, so it is cleared first and the
  // test waits until it is gone.
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  QWidget window;
  window.resize(300, 100);
  auto* panel = new TPanel(&window);
  // The hover point (20, 20) below lies inside this 185 by 41 panel.
  panel->setGeometry(8, 8, 185, 41);
  SetHint(panel, "Click to Solve");
  SetHintShown(panel, shown);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // A synthetic tooltip request: the local position plus the same point mapped to screen
  // coordinates, since tooltips are placed globally.
  QHelpEvent help(QEvent::ToolTip, QPoint(20, 20), panel->mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(panel, &help);
  if (shown) {
    // The tooltip may appear only after the event loop runs, so the check polls.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Click to Solve"));
  } else {
    // Gives a tooltip 100 ms to appear before asserting that none did.
    QTest::qWait(100);
    QVERIFY(!QToolTip::isVisible());
  }
  QToolTip::hideText();
}

DARADAZEV_TEST_MAIN(TestHints)
#include "test_hints.moc"
