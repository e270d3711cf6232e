// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QPainter>

#include "pixels.h"
#include "platform/controls/gradient.h"
#include "platform/controls/system_colors.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

class TestGradient : public QObject {
  Q_OBJECT
 private slots:
  void cellsRunFromBeginAtCentreToEndAtCorners();
  void fillCoversTheWidget_data();
  void fillCoversTheWidget();
  void fillStretchesWhenResized();
  void coloursCanBeChanged();
  void partOfTheBandRepaintsAsTheWhole_data();
  void partOfTheBandRepaintsAsTheWhole();
};

void TestGradient::cellsRunFromBeginAtCentreToEndAtCorners() {
  const QImage cells = TGradient::DiamondCells(Aqua, Blue);
  QCOMPARE(cells.size(), QSize(256, 256));
  // The four middle cells are the centre, the corner cells the corners.
  for (QPoint p : {QPoint(127, 127), QPoint(128, 128), QPoint(127, 128), QPoint(128, 127)})
    QCOMPARE(QColor(cells.pixel(p)), Aqua);
  for (QPoint p : {QPoint(0, 0), QPoint(255, 0), QPoint(0, 255), QPoint(255, 255)})
    QCOMPARE(QColor(cells.pixel(p)), Blue);
  // Half way at the middle of each edge: green 255 - 255 / 2, cut.
  for (QPoint p : {QPoint(0, 127), QPoint(255, 128), QPoint(127, 0), QPoint(128, 255)})
    QCOMPARE(QColor(cells.pixel(p)), QColor(0, 127, 255));
  // Lines of equal colour are diamonds: one step along x equals one along y.
  QCOMPARE(cells.pixel(100, 60), cells.pixel(60, 100));
  QCOMPARE(cells.pixel(100, 60), cells.pixel(155, 195));
  // Only green moves, and it falls all the way along the diagonal.
  int previous = 256;
  for (int i = 128; i < 256; ++i) {
    const QColor c(cells.pixel(i, i));
    QCOMPARE(c.red(), 0);
    QCOMPARE(c.blue(), 255);
    QVERIFY2(c.green() < previous, qPrintable(QString("cell %1 green %2").arg(i).arg(c.green())));
    previous = c.green();
  }
}

void TestGradient::fillCoversTheWidget_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("band") << QSize(648, 53);
  QTest::newRow("wide band") << QSize(1248, 53);
  QTest::newRow("square") << QSize(256, 256);
  QTest::newRow("smaller than the cells") << QSize(33, 17);
}

void TestGradient::fillCoversTheWidget() {
  QFETCH(QSize, size);
  TGradient gradient;
  gradient.resize(size);
  const QImage image = Grab(&gradient);
  QCOMPARE(image.size(), size);
  const int w = size.width(), h = size.height();
  QCOMPARE(At(image, w / 2, h / 2), Aqua);
  QCOMPARE(At(image, 0, 0), Blue);
  QCOMPARE(At(image, w - 1, 0), Blue);
  QCOMPARE(At(image, 0, h - 1), Blue);
  QCOMPARE(At(image, w - 1, h - 1), Blue);
  // From the centre to the bottom-right corner green never rises, and red
  // and blue stay put.
  int previous = 256;
  for (int step = 0; step <= 100; ++step) {
    const int x = w / 2 + (w - 1 - w / 2) * step / 100;
    const int y = h / 2 + (h - 1 - h / 2) * step / 100;
    const QColor c = At(image, x, y);
    QCOMPARE(c.red(), 0);
    QCOMPARE(c.blue(), 255);
    QVERIFY2(c.green() <= previous, qPrintable(QString("at %1,%2").arg(x).arg(y)));
    previous = c.green();
  }
  // Half way out along the middle row the green is about half.
  QVERIFY(qAbs(At(image, 0, h / 2).green() - 127) <= 2 * 256 / h + 2);
}

void TestGradient::fillStretchesWhenResized() {
  TGradient gradient;
  gradient.resize(648, 53);
  const QImage narrow = Grab(&gradient);
  gradient.resize(1296, 53);
  const QImage wide = Grab(&gradient);
  QCOMPARE(wide.size(), QSize(1296, 53));
  // The same fraction of the width shows the same shade: the fill stretched,
  // it was not cut off or repeated.
  for (int x : {0, 40, 162, 300, 486, 600, 647}) {
    const int y = 20;
    const int nearShade = At(narrow, x, y).green();
    const int wideShade = At(wide, 2 * x, y).green();
    QVERIFY2(qAbs(nearShade - wideShade) <= 2, qPrintable(QString("x %1: %2 vs %3").arg(x).arg(nearShade).arg(wideShade)));
  }
  QCOMPARE(At(wide, 648, 26), Aqua);
  QCOMPARE(At(wide, 1295, 52), Blue);
}

void TestGradient::coloursCanBeChanged() {
  TGradient gradient;
  gradient.resize(100, 40);
  Grab(&gradient);  // the old colours are cached now
  gradient.setColorBegin(Yellow);
  gradient.setColorEnd(Maroon);
  const QImage image = Grab(&gradient);
  QCOMPARE(At(image, 50, 20), Yellow);
  QCOMPARE(At(image, 0, 0), Maroon);
}

// A label or a hint over the band repaints only the part under it: that part
// must come out as the whole band painted at once has it. Runs at scale 2 as
// well (a second CTest entry), where a line of the band is two device lines.
void TestGradient::partOfTheBandRepaintsAsTheWhole_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QRect>("part");
  QTest::newRow("title under the text") << QSize(656, 61) << QRect(200, 6, 250, 48);
  QTest::newRow("one line") << QSize(656, 61) << QRect(0, 30, 656, 1);
  QTest::newRow("last line, right edge") << QSize(656, 61) << QRect(600, 60, 56, 1);
  QTest::newRow("odd size") << QSize(33, 17) << QRect(3, 5, 7, 9);
}

void TestGradient::partOfTheBandRepaintsAsTheWhole() {
  QFETCH(QSize, size);
  QFETCH(QRect, part);
  TGradient gradient;
  gradient.resize(size);
  const QPixmap whole = gradient.grab();
  const qreal dpr = whole.devicePixelRatio();
  QPixmap patched = whole;
  {
    // The part blotted out, then painted again by the band alone.
    QPainter painter(&patched);
    painter.fillRect(part, Yellow);
  }
  gradient.render(&patched, part.topLeft(), QRegion(part), QWidget::RenderFlags());
  const QImage expected = whole.toImage().convertToFormat(QImage::Format_RGB32);
  const QImage actual = patched.toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(actual.size(), (QSizeF(size) * dpr).toSize());
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (actual.pixel(x, y) != expected.pixel(x, y))
        QFAIL(qPrintable(QString("device pixel %1,%2 at scale %3").arg(x).arg(y).arg(dpr)));
    }
  }
}

DARADAZEV_TEST_MAIN(TestGradient)
#include "test_gradient.moc"
