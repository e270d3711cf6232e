// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt Test program whose rows skip, fail or pass as their names say, for
// check_skips.cmake: run through CTest, a failing row must fail the test
// whatever skipped beside it. Pick rows as usual (rows:skips rows:fails).
// With SKIP_ROWS_PROBE_SKIP_CASE set, the whole case skips in its set-up.
#include <QtTest>

#include "test_main.h"

class SkipRowsProbe : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsSet("SKIP_ROWS_PROBE_SKIP_CASE")) QSKIP("the whole case cannot run here");
  }

  void rows_data() {
    QTest::addColumn<QString>("outcome");
    QTest::newRow("skips") << "skip";
    QTest::newRow("fails") << "fail";
    QTest::newRow("passes") << "pass";
    QTest::newRow("fails as expected") << "expected failure";
  }
  void rows() {
    QFETCH(QString, outcome);
    if (outcome == "skip") QSKIP("this row cannot run here");
    if (outcome == "expected failure") QEXPECT_FAIL("", "a known fault", Continue);
    QVERIFY2(outcome == "pass", "this row fails");
  }

  // As many failed rows as the skip code: Qt Test alone would end with 77.
  void manyFailures_data() {
    QTest::addColumn<int>("row");
    for (int row = 1; row <= 77; ++row) QTest::newRow(qPrintable(QString::number(row))) << row;
  }
  void manyFailures() {
    QFETCH(int, row);
    QVERIFY2(row < 0, "this row fails");
  }
};

DARADAZEV_TEST_GUILESS_MAIN(SkipRowsProbe)
#include "skip_rows_probe.moc"
