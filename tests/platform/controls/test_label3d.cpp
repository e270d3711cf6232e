// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <set>
#include <utility>

#include "pixels.h"
#include "platform/controls/fonts.h"
#include "platform/controls/label3d.h"
#include "platform/controls/system_colors.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {
const QColor Backdrop(255, 0, 255);

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const QImage& image, const QColor& color) {
  PixelSet set;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color.rgb()) set.insert({x, y});
  return set;
}

PixelSet Shifted(const PixelSet& set, int dx, int dy) {
  PixelSet moved;
  for (auto [x, y] : set) moved.insert({x + dx, y + dy});
  return moved;
}

PixelSet Minus(PixelSet set, const PixelSet& away) {
  for (const auto& p : away) set.erase(p);
  return set;
}
}  // namespace

class TestLabel3D : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { UseDistinctPalette(); }
  void drawsThreeLayersOnTheParent_data();
  void drawsThreeLayersOnTheParent();
  void sizesItselfToItsText();
};

void TestLabel3D::drawsThreeLayersOnTheParent_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("pixelHeight");
  QTest::newRow("title") << "Daradazev" << 48;
  QTest::newRow("bonus") << "Bonus Round" << 48;
  QTest::newRow("small") << "Ag" << 16;
}

// With crisp text every pixel is one of the layers or the parent: navy where
// the letters are, the highlight where the copy moved left and up shows, the
// shadow where the copy moved right and down shows, the parent elsewhere.
void TestLabel3D::drawsThreeLayersOnTheParent() {
  QFETCH(QString, caption);
  QFETCH(int, pixelHeight);
  QWidget parent;
  parent.setAutoFillBackground(true);
  QPalette palette = parent.palette();
  palette.setColor(QPalette::Window, Backdrop);
  parent.setPalette(palette);
  auto* label = new TLabel3D(caption, &parent);
  label->setFont(Crisp(ArialFont(pixelHeight, true)));
  label->adjustSize();
  label->move(3, 2);
  parent.resize(label->width() + 6, label->height() + 4);

  const QImage image = Grab(&parent);
  const PixelSet text = PixelsOf(image, Navy);
  QVERIFY(text.size() > 20);
  const PixelSet highlight = Minus(Shifted(text, -1, -1), text);
  const PixelSet shadow = Minus(Minus(Shifted(text, 1, 1), text), highlight);
  QVERIFY(!highlight.empty());
  QVERIFY(!shadow.empty());
  QVERIFY(PixelsOf(image, ButtonHighlight()) == highlight);
  QVERIFY(PixelsOf(image, ButtonShadow()) == shadow);
  const size_t backdrop = PixelsOf(image, Backdrop).size();
  QCOMPARE(backdrop + text.size() + highlight.size() + shadow.size(),
           size_t(image.width()) * size_t(image.height()));
  // Everything stays inside the label.
  const QRect inside = label->geometry();
  for (const PixelSet* set : {&text, &highlight, &shadow})
    for (auto [x, y] : *set) QVERIFY(inside.contains(x, y));
}

void TestLabel3D::sizesItselfToItsText() {
  TLabel3D label("Bonus Round");
  label.setFont(ArialFont(48, true));
  label.adjustSize();
  const QFontMetrics metrics(label.font());
  const QSize bonus = label.size();
  // Its own text plus the pixel the outer copies stick out on either side.
  QCOMPARE(bonus.width(), metrics.horizontalAdvance("Bonus Round") + 2);
  QVERIFY(bonus.height() >= metrics.height());
  // The designed layout had it at 313 wide; metric-compatible faces keep that.
  QVERIFY2(qAbs(bonus.width() - 313) <= 6, qPrintable(QString::number(bonus.width())));
  label.setCaption("Bonus");
  QVERIFY(label.width() < bonus.width());
  QCOMPARE(label.caption(), QString("Bonus"));
}

DARADAZEV_TEST_MAIN(TestLabel3D)
#include "test_label3d.moc"
