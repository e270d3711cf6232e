// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "pixels.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/fonts.h"
#include "platform/controls/picture.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {
// Fill colour of the solid test picture; BoundsOf finds the picture by this exact colour, so no
// other colour the button draws may equal it.
const QColor GlyphColour(255, 0, 255);
// Set as the ButtonText colour; with the Crisp font every caption pixel has exactly this colour,
// so BoundsOf finds the caption by it.
const QColor CaptionColour(0, 170, 0);
}  // namespace

class TestBitBtn : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void pictureStandsLeftOfTheCaption_data();
  void pictureStandsLeftOfTheCaption();
  void pictureIsGreyedWhenDisabled();
  void clicksLikeAPushButton();

 private:
  // Name under which initTestCase registers the solid picture through SetPicture; the button tests
  // build their TBitBtn from this name.
  QString glyph_;
};

void TestBitBtn::initTestCase() {
  // A solid picture, so its place can be read off the pixels.
  glyph_ = QStringLiteral("solid.png");
  QPixmap solid(18, 18);
  solid.fill(GlyphColour);
  SetPicture(glyph_, solid);
}

void TestBitBtn::pictureStandsLeftOfTheCaption_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("size");
  QTest::newRow("OK") << "OK" << QSize(75, 25);
  QTest::newRow("Exit") << "Exit" << QSize(75, 33);
  QTest::newRow("Game Play") << "Game Play" << QSize(98, 33);
}

void TestBitBtn::pictureStandsLeftOfTheCaption() {
  QFETCH(QString, caption);
  QFETCH(QSize, size);
  TBitBtn button(caption, glyph_);
  QPalette palette = button.palette();
  palette.setColor(QPalette::ButtonText, CaptionColour);
  button.setPalette(palette);
  button.setFont(Crisp(MsSansSerifFont()));
  button.resize(size);
  const QImage image = Grab(&button);

  const QRect glyph = BoundsOf(image, GlyphColour);
  QCOMPARE(glyph.size(), QSize(18, 18));
  // QRect::center() rounds down: an 18-pixel picture at top 3 gives (3 + 20) / 2 = 11, while a
  // height of 25 gives 12, hence one pixel of tolerance.
  QVERIFY2(qAbs(glyph.center().y() - size.height() / 2) <= 1, qPrintable(QString::number(glyph.top())));
  const QRect text = BoundsOf(image, CaptionColour);
  QVERIFY(!text.isEmpty());
  // 4 pixels apart (the first letter's own side bearing may add a pixel).
  const int gap = text.left() - (glyph.right() + 1);
  QVERIFY2(gap >= 4 && gap <= 6, qPrintable(QString::number(gap)));
  // Picture and caption centred together.
  const int textWidth = QFontMetrics(button.font()).horizontalAdvance(caption);
  const int left = glyph.left();
  // The right margin is what is left after the picture, the 4-pixel gap and the caption's advance
  // width; equal margins mean the pair is centred.
  const int right = size.width() - (glyph.right() + 1 + 4 + textWidth);
  QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
}

void TestBitBtn::pictureIsGreyedWhenDisabled() {
  TBitBtn button("OK", glyph_);
  button.resize(75, 25);
  QVERIFY(!BoundsOf(Grab(&button), GlyphColour).isEmpty());
  button.setEnabled(false);
  // Once disabled, no pixel keeps the exact picture colour, so the picture is drawn greyed.
  QVERIFY(BoundsOf(Grab(&button), GlyphColour).isEmpty());
}

void TestBitBtn::clicksLikeAPushButton() {
  TBitBtn button("OK", "ok.png");
  button.resize(75, 25);
  // Checks that the inherited QPushButton::clicked signal fires once per click.
  QSignalSpy clicked(&button, &QPushButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(button.text(), QString("OK"));
}

DARADAZEV_TEST_MAIN(TestBitBtn)
#include "test_bit_btn.moc"
