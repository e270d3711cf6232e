// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "pixels.h"
#include "platform/controls/fonts.h"
#include "platform/controls/group_box.h"
#include "platform/controls/panel.h"
#include "platform/controls/system_colors.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

class TestFrames : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before every case of this class; the colour checks below rely on the palette it
  // sets.
  void initTestCase() { UseDistinctPalette(); }
  void panelRingsFromTheOutsideIn_data();
  void panelRingsFromTheOutsideIn();
  void panelFaceAndCaption();
  void panelClicks_data();
  void panelClicks();
  void groupBoxIsEtched();
  void groupBoxCaptionBreaksTheTopLine();
};

// Ring 0 and 1 are the sunken edge, 2 to 5 the two raised bevels.
void TestFrames::panelRingsFromTheOutsideIn_data() {
  QTest::addColumn<int>("ring");
  QTest::addColumn<bool>("sunken");
  for (int ring = 0; ring < 6; ++ring)
    QTest::addRow("ring %d", ring) << ring << (ring < 2);
}

void TestFrames::panelRingsFromTheOutsideIn() {
  QFETCH(int, ring);
  QFETCH(bool, sunken);
  TPanel panel;
  panel.resize(185, 41);
  const QImage image = Grab(&panel);
  const QColor topLeft = sunken ? ButtonShadow() : ButtonHighlight();
  const QColor bottomRight = sunken ? ButtonHighlight() : ButtonShadow();
  const int w = panel.width(), h = panel.height();
  // Each ring is checked at the middle of every side and at two corners: ring r's top-left at (r,
  // r), its bottom-right at (w−1−r, h−1−r).
  QCOMPARE(At(image, w / 2, ring), topLeft);           // top
  QCOMPARE(At(image, ring, h / 2), topLeft);           // left
  QCOMPARE(At(image, w / 2, h - 1 - ring), bottomRight);  // bottom
  QCOMPARE(At(image, w - 1 - ring, h / 2), bottomRight);  // right
  QCOMPARE(At(image, ring, ring), topLeft);
  QCOMPARE(At(image, w - 1 - ring, h - 1 - ring), bottomRight);
}

void TestFrames::panelFaceAndCaption() {
  TPanel panel;
  panel.resize(660, 65);
  // Six rings leave a face at (6,6) of 660−12 by 65−12 = 648×53; clientOrigin sits inside only the
  // two sunken rings.
  QCOMPARE(panel.innerRect(), QRect(6, 6, 648, 53));
  QCOMPARE(panel.clientOrigin(), QPoint(2, 2));
  panel.setColor(Maroon);
  QImage image = Grab(&panel);
  QCOMPARE(At(image, 6, 6), Maroon);
  QCOMPARE(At(image, 653, 58), Maroon);
  // The face colour fills exactly innerRect and none of it reaches the rings.
  QCOMPARE(BoundsOf(image, Maroon), panel.innerRect());

  // A word panel: the caption centred both ways, in the window text colour,
  // kept when disabled so a solved word stays legible.
  panel.resize(185, 41);
  panel.setColor(ButtonFace());
  panel.setFont(Crisp(ArialFont(16, true)));
  panel.setCaption("OTLHE");
  for (bool enabled : {true, false}) {
    panel.setEnabled(enabled);
    const QRect text = BoundsOf(Grab(&panel), WindowText());
    QVERIFY(!text.isEmpty());
    // The centre of 185×41 in whole pixels is (92,20); the caption's bounding box must be within 2
    // pixels of it.
    QVERIFY2(qAbs(text.center().x() - 92) <= 2, qPrintable(QString::number(text.center().x())));
    QVERIFY2(qAbs(text.center().y() - 20) <= 2, qPrintable(QString::number(text.center().y())));
  }
  panel.setCaption("");
  // An empty caption draws no WindowText pixels.
  QVERIFY(BoundsOf(Grab(&panel), WindowText()).isEmpty());
}

void TestFrames::panelClicks_data() {
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QPoint>("releaseAt");
  QTest::addColumn<int>("clicks");
  QTest::newRow("enabled") << true << QPoint(90, 20) << 1;
  // (300,20) lies past the panel's 185-pixel width but still inside the 400-pixel window.
  QTest::newRow("released outside") << true << QPoint(300, 20) << 0;
  QTest::newRow("disabled") << false << QPoint(90, 20) << 0;
}

void TestFrames::panelClicks() {
  QFETCH(bool, enabled);
  QFETCH(QPoint, releaseAt);
  QFETCH(int, clicks);
  QWidget window;
  window.resize(400, 60);
  auto* panel = new TPanel(&window);
  panel->setGeometry(0, 0, 185, 41);
  panel->setEnabled(enabled);
  QSignalSpy clicked(panel, &TPanel::clicked);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The press is always at the panel's middle; only the release point and enabled state vary
  // between rows.
  QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(90, 20));
  QTest::mouseRelease(panel, Qt::LeftButton, {}, releaseAt);
  QCOMPARE(clicked.count(), clicks);
  QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
}

void TestFrames::groupBoxIsEtched() {
  TGroupBox box("Daradazev");
  box.setFont(Crisp(ArialFont(16, true)));
  box.resize(349, 289);
  const QImage image = Grab(&box);
  const int w = box.width(), h = box.height(), top = box.topLineY();
  // The etched top line runs half a font height down, minus one, so it passes through the middle
  // of the caption.
  QCOMPARE(top, QFontMetrics(box.font()).height() / 2 - 1);
  const QColor shadow = ButtonShadow(), highlight = ButtonHighlight();
  // Top line right of the caption, then the left, right and bottom sides.
  QCOMPARE(At(image, w - 20, top), shadow);
  QCOMPARE(At(image, w - 20, top + 1), highlight);
  QCOMPARE(At(image, 0, h / 2), shadow);
  QCOMPARE(At(image, 1, h / 2), highlight);
  QCOMPARE(At(image, w - 2, h / 2), shadow);
  QCOMPARE(At(image, w - 1, h / 2), highlight);
  QCOMPARE(At(image, w / 2, h - 2), shadow);
  QCOMPARE(At(image, w / 2, h - 1), highlight);
  // The box is black inside and above its top line.
  QCOMPARE(At(image, w / 2, h / 2), Black);
  QCOMPARE(At(image, w - 20, top - 1), Black);
  QCOMPARE(At(image, 2, top + 2), Black);
}

void TestFrames::groupBoxCaptionBreaksTheTopLine() {
  TGroupBox box("Daradazev");
  box.setFont(Crisp(ArialFont(16, true)));
  box.resize(349, 289);
  const QImage image = Grab(&box);
  const int top = box.topLineY();
  const int captionWidth = QFontMetrics(box.font()).horizontalAdvance("Daradazev");
  QCOMPARE(At(image, 4, top), ButtonShadow());
  // Across the caption's width from CaptionIndent, neither etched line is drawn; the line resumes
  // two pixels past the caption.
  for (int x = TGroupBox::CaptionIndent; x < TGroupBox::CaptionIndent + captionWidth; ++x) {
    QVERIFY2(At(image, x, top) != ButtonShadow(), qPrintable(QString::number(x)));
    QVERIFY2(At(image, x, top + 1) != ButtonHighlight(), qPrintable(QString::number(x)));
  }
  QCOMPARE(At(image, TGroupBox::CaptionIndent + captionWidth + 2, top), ButtonShadow());
  // The caption is yellow and starts 8 pixels from the left.
  const QRect caption = BoundsOf(image, Yellow);
  QVERIFY(!caption.isEmpty());
  QVERIFY2(qAbs(caption.left() - 8) <= 2, qPrintable(QString::number(caption.left())));
  // The caption stays within the first font height plus one rows, straddling the top line.
  QVERIFY(caption.top() >= 0 && caption.bottom() < QFontMetrics(box.font()).height() + 1);
}

DARADAZEV_TEST_MAIN(TestFrames)
#include "test_frames.moc"
