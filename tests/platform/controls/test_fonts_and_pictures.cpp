// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QFontInfo>
#include <QMouseEvent>

#include "pixels.h"
#include "platform/controls/fonts.h"
#include "platform/controls/picture.h"
#include "platform/icon/program_icon.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

class TestFontsAndPictures : public QObject {
  Q_OBJECT
 private slots:
  void arialStandInKeepsTheLayoutWidths_data();
  void arialStandInKeepsTheLayoutWidths();
  void windowFontIsASmallSans();
  void installMakesItTheDefault();
  void picturesAreCompiledIn_data();
  void picturesAreCompiledIn();
  void programIconHasEverySize();
  void programIconIsAsDrawn_data();
  void programIconIsAsDrawn();
  void imageShowsThroughAndClicks();
};

// Captions of the game with the widths the layout was drawn for.
void TestFontsAndPictures::arialStandInKeepsTheLayoutWidths_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("underline");
  QTest::addColumn<int>("width");
  QTest::newRow("Time Left") << "Time Left: " << false << 80;
  QTest::newRow("Your Score") << "Your Score" << true << 85;
  QTest::newRow("Overall Score") << "Overall Score" << true << 102;
  QTest::newRow("WRONG") << "WRONG" << false << 63;
  QTest::newRow("prompt") << "Now, unscramble the letters: " << false << 222;
  QTest::newRow("phrase") << "<Phrase goes here>" << false << 152;
}

void TestFontsAndPictures::arialStandInKeepsTheLayoutWidths() {
  QFETCH(QString, text);
  QFETCH(bool, underline);
  QFETCH(int, width);
  const QFont font = ArialFont(16, true, underline);
  const QFontInfo info(font);
  QCOMPARE(info.family(), QString("Liberation Sans"));
  QCOMPARE(info.pixelSize(), 16);
  QVERIFY(info.bold());
  QCOMPARE(info.underline(), underline);
  const int actual = QFontMetrics(font).horizontalAdvance(text);
  QVERIFY2(qAbs(actual - width) <= 2, qPrintable(QString("%1 wide").arg(actual)));
}

void TestFontsAndPictures::windowFontIsASmallSans() {
  const QFont font = MsSansSerifFont();
  const QFontInfo info(font);
  QCOMPARE(info.pixelSize(), 11);
  QVERIFY(!info.bold());
  QCOMPARE(info.family(), QString("Liberation Sans"));
  const QFontMetrics metrics(font);
  // The old dialog font: a 13-pixel line, "Start" about 24 pixels wide.
  QVERIFY2(metrics.height() >= 11 && metrics.height() <= 14, qPrintable(QString::number(metrics.height())));
  QVERIFY2(qAbs(metrics.horizontalAdvance("Start") - 24) <= 3, qPrintable(QString::number(metrics.horizontalAdvance("Start"))));
}

void TestFontsAndPictures::installMakesItTheDefault() {
  InstallGameFonts();
  QCOMPARE(QFontInfo(QApplication::font()).family(), QString("Liberation Sans"));
  QCOMPARE(QApplication::font().pixelSize(), 11);
  // A caption asking for the classic face by name gets the stand-in.
  QFont arial("Arial");
  arial.setPixelSize(16);
  QCOMPARE(QFontInfo(arial).family(), QString("Liberation Sans"));
}

void TestFontsAndPictures::picturesAreCompiledIn_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("seeThrough");
  QTest::newRow("start normal") << "start_normal" << QSize(103, 21) << true;
  QTest::newRow("start highlight") << "start_highlight" << QSize(103, 21) << true;
  QTest::newRow("start pressed") << "start_pressed" << QSize(103, 21) << true;
  QTest::newRow("exit") << "exit" << QSize(23, 26) << true;
  QTest::newRow("game play") << "gameplay" << QSize(23, 23) << true;
  QTest::newRow("help") << "help" << QSize(31, 32) << true;
  QTest::newRow("web") << "web" << QSize(32, 32) << true;
  QTest::newRow("ok") << "ok" << QSize(18, 18) << true;
  QTest::newRow("cancel") << "cancel" << QSize(18, 18) << true;
}

void TestFontsAndPictures::picturesAreCompiledIn() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  QFETCH(bool, seeThrough);
  const QString path = QStringLiteral("%1.png").arg(name);
  const QImage picture = BakedImage(path);
  QCOMPARE(picture.size(), size);
  const QImage twin = BakedImage(QStringLiteral("%1@2x.png").arg(name));
  QCOMPARE(twin.size(), size * 2);
  // Baked at build time from the PNGs, pixel for pixel.
  QCOMPARE(picture, QImage(QStringLiteral(":/assets/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32));
  QImage twinPng(QStringLiteral(":/assets/%1@2x.png").arg(name));
  twinPng.setDevicePixelRatio(1.0);  // Qt reads the ratio off the file name
  QCOMPARE(twin, twinPng.convertToFormat(QImage::Format_ARGB32));
  // The band or the window shows through the corners.
  if (seeThrough) QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
  // On a high-DPI screen the twin is taken, at the same layout size.
  const QPixmap sharp = LoadPicture(path, 2.0);
  QCOMPARE(sharp.devicePixelRatio(), 2.0);
  QCOMPARE(sharp.deviceIndependentSize().toSize(), size);
  QCOMPARE(LoadPicture(path, 1.0).size(), size);
}

void TestFontsAndPictures::programIconHasEverySize() {
  const QIcon icon = ProgramIcon();
  QVERIFY(!icon.isNull());
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
  QVERIFY(!QImage(":/assets/icon.svg").isNull());
}

// Each size as drawn, in the straight alpha the window system takes; sizes
// between the drawn ones come from the next larger, never blown up.
void TestFontsAndPictures::programIconIsAsDrawn_data() {
  QTest::addColumn<int>("asked");
  QTest::addColumn<int>("drawn");  // the hand-drawn size it comes from
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    QTest::addRow("%d", size) << size << size;
  QTest::newRow("between two sizes: the larger, scaled down") << 40 << 48;
  QTest::newRow("above the largest: never blown up") << 300 << 256;
}

void TestFontsAndPictures::programIconIsAsDrawn() {
  QFETCH(int, asked);
  QFETCH(int, drawn);
  const QIcon icon = ProgramIcon();
  const QPixmap first = icon.pixmap(QSize(asked, asked));
  const int shown = std::min(asked, drawn);
  QCOMPARE(first.size(), QSize(shown, shown));
  if (asked == drawn) {
    // The same picture as the hand-drawn PNG, pixel for pixel, alpha unmixed.
    const QImage png(QStringLiteral(":/assets/icon_%1.png").arg(drawn));
    QCOMPARE(first.toImage(), png.convertToFormat(QImage::Format_ARGB32));
  }
}

void TestFontsAndPictures::imageShowsThroughAndClicks() {
  QWidget band;
  band.setAutoFillBackground(true);
  QPalette palette = band.palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 255));
  band.setPalette(palette);
  band.resize(100, 60);
  auto* image = new TImage("help.png", &band);
  image->setGeometry(64 - 50, 12, 33, 33);
  QSignalSpy clicked(image, &TImage::clicked);
  const QImage shown = Grab(&band);
  const QImage help(":/assets/help.png");
  // Corner of the picture: the band; its middle: the picture, at the top-left.
  QCOMPARE(At(shown, 14, 12), QColor(0, 128, 255));
  QCOMPARE(At(shown, 14 + 15, 12 + 15), QColor(help.pixel(15, 15)));
  QCOMPARE(At(shown, 14 + 32, 12 + 32), QColor(0, 128, 255));
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(15, 15));
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(image->focusPolicy(), Qt::NoFocus);
}

DARADAZEV_TEST_MAIN(TestFontsAndPictures)
#include "test_fonts_and_pictures.moc"
