// SPDX-License-Identifier: GPL-3.0-or-later
// The scale the game is drawn at, from what the desktop says: its own
// scale, a larger font or Large Text, and the room on the screen.

#include <QTest>

#include "platform/display/display_scale.h"
#include "test_main.h"

using namespace daradazev;

class TestDisplayScale : public QObject {
  Q_OBJECT

 private slots:
  void chosenScale_data() {
    QTest::addColumn<double>("screenScale");
    QTest::addColumn<double>("fontPoints");
    QTest::addColumn<double>("textScaling");  // 0: not read
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("expected");
    const QSize big(3840, 2160);
    // Under the desktops' own fonts nothing changes.
    QTest::newRow("Qt's 9 pt") << 1.0 << 9.0 << 0.0 << big << 1.0;
    QTest::newRow("KDE's 10 pt") << 1.0 << 10.0 << 0.0 << big << 1.0;
    QTest::newRow("GNOME's 11 pt") << 1.0 << 11.0 << 0.0 << big << 1.0;
    QTest::newRow("font unknown") << 1.0 << 0.0 << 0.0 << big << 1.0;
    // A larger font grows the game by as much, in eighths.
    QTest::newRow("12 pt") << 1.0 << 12.0 << 0.0 << big << 1.125;
    QTest::newRow("16 pt") << 1.0 << 16.0 << 0.0 << big << 1.5;
    QTest::newRow("22 pt") << 1.0 << 22.0 << 0.0 << big << 2.0;
    QTest::newRow("16 pt at Xft.dpi 144") << 1.5 << 16.0 << 0.0 << big << 2.25;
    QTest::newRow("Large Text") << 1.0 << 11.0 << 1.25 << big << 1.25;
    QTest::newRow("Large Text under a larger font") << 1.0 << 22.0 << 1.25 << big << 2.0;
    QTest::newRow("smaller text scaling") << 1.0 << 11.0 << 0.8 << big << 1.0;
    // Xft.dpi alone, where the game fits.
    QTest::newRow("Xft.dpi 144 on 1920x1080") << 1.5 << 10.0 << 0.0 << QSize(1920, 1080) << 1.5;
    // Cut to the largest that fits: (768 - 30 - 4) / 662 and (1080 - 34) / 662.
    QTest::newRow("Xft.dpi 144 on 1366x768") << 1.5 << 10.0 << 0.0 << QSize(1366, 768) << 1.10;
    QTest::newRow("Xft.dpi 192 on 1366x768") << 2.0 << 10.0 << 0.0 << QSize(1366, 768) << 1.10;
    QTest::newRow("Xft.dpi 192 on 1920x1080") << 2.0 << 10.0 << 0.0 << QSize(1920, 1080) << 1.58;
    QTest::newRow("16 pt on 1366x768") << 1.0 << 16.0 << 0.0 << QSize(1366, 768) << 1.10;
    // Never below the designed size for want of room, nor above a smaller
    // scale the player chose.
    QTest::newRow("small screen") << 1.0 << 10.0 << 0.0 << QSize(800, 600) << 1.0;
    QTest::newRow("player's own 0.75") << 0.75 << 10.0 << 0.0 << QSize(800, 600) << 0.75;
  }
  void chosenScale() {
    QFETCH(double, screenScale);
    QFETCH(double, fontPoints);
    QFETCH(double, textScaling);
    QFETCH(QSize, available);
    QFETCH(double, expected);
    ScaleInputs in;
    in.screenScale = screenScale;
    in.fontPoints = fontPoints;
    if (textScaling > 0) in.textScaling = textScaling;
    in.available = available;
    in.frame = QMargins(2, 30, 2, 4);
    in.window = QSize(660, 662);
    QVERIFY2(qAbs(ChooseGameScale(in) - expected) < 1e-6,
             qPrintable(QString("chose %1, expected %2").arg(ChooseGameScale(in)).arg(expected)));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestDisplayScale)
#include "test_display_scale.moc"
