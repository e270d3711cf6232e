// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees of the main window: places, sizes, colours.

#include <memory>

#include <QTest>

#include "game_fixture.h"
#include "platform/controls/gradient.h"
#include "platform/controls/group_box.h"
#include "platform/controls/label3d.h"
#include "platform/controls/panel.h"
#include "platform/controls/system_colors.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

// The grab is converted to RGB32 so that every pixel reads back with full alpha, matching the qRgb
// values and the colours' rgb() that the tests compare against.
QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb At(const QImage& image, QPoint p) { return image.pixel(p); }

// Bounding box of the pixels of exactly `color` inside `area`.
QRect BoundsOf(const QImage& image, const QColor& color, QRect area) {
  // The box starts as a null rectangle and grows by each matching 1×1 pixel, so it stays empty
  // when no pixel has the colour, which is what the callers test with isEmpty().
  QRect box;
  // Clipping keeps pixel() inside the image even when the area reaches past the grabbed window's
  // edge.
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) == color.rgb()) box |= QRect(x, y, 1, 1);
  return box;
}

// Maps the widget's own origin into the window's coordinates, giving the area it covers in an
// image grabbed from that window.
QRect InWindow(QWidget* w, QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

}  // namespace

// QtTest runs init() before and cleanup() after each test slot and each data row, so every test
// starts with fresh puzzle files and a newly shown main window.
class MainWindowLookTest : public QObject {
  Q_OBJECT

  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<TForm1> form_;

 private slots:
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
    // The form is built only after the puzzle files are written.
    form_ = std::make_unique<TForm1>();
    form_->show();
  }
  void cleanup() {
    // Torn down in reverse order: the form goes before the fixture that made its files.
    form_.reset();
    fixture_.reset();
  }

  // Places relative to the parent's client area; a band's client area lies
  // inside its 2-pixel sunken edge.
  void geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    // The row's name serves both as its tag and as the objectName that geometry() looks up.
    const auto row = [](const char* name, const char* parent, QRect rect) {
      QTest::newRow(name) << QString(name) << QString(parent) << rect;
    };
    row("Panel1", "Form1", {0, 0, 660, 65});
    // A 6-pixel inset on each side: 660 − 2 × 6 = 648, the same width − 12 that diamondFills
    // checks at any window width.
    row("Gradient1", "Panel1", {6, 6, 648, 53});
    row("Image2", "Panel1", {2 + 16, 2 + 12, 33, 33});
    row("Image1", "Panel1", {2 + 64, 2 + 12, 33, 33});
    row("Label1", "Form1", {8, 80, 80, 19});
    row("Label15", "Form1", {88, 80, 18, 19});
    row("Label17", "Form1", {104, 80, 6, 19});
    row("Label16", "Form1", {112, 80, 18, 19});
    row("dsButton1", "Form1", {8, 104, 103, 21});
    row("Label2", "Form1", {7, 144, 85, 19});
    row("Label3", "Form1", {33, 176, 18, 19});
    row("Label4", "Form1", {8, 224, 102, 19});
    row("GroupBox1", "Form1", {258, 88, 349, 289});
    row("Panel3", "GroupBox1", {8, 32, 185, 41});
    row("Panel4", "GroupBox1", {8, 96, 185, 41});
    row("Panel5", "GroupBox1", {8, 160, 185, 41});
    row("Panel6", "GroupBox1", {8, 224, 185, 41});
    row("Label18", "GroupBox1", {248, 40, 63, 19});
    row("Label19", "GroupBox1", {248, 104, 63, 19});
    row("Label20", "GroupBox1", {248, 168, 63, 19});
    row("Label21", "GroupBox1", {248, 232, 63, 19});
    row("BitBtn2", "Form1", {351, 400, 75, 33});
    row("BitBtn3", "Form1", {447, 400, 98, 33});
    row("Panel2", "Form1", {0, 448, 660, 65});
    row("Gradient2", "Panel2", {6, 6, 648, 53});
    row("Label9", "Form1", {16, 544, 222, 19});
    row("Panel7", "Form1", {240, 536, 297, 33});
    row("Label5", "Form1", {568, 544, 63, 19});
    row("Label11", "Form1", {111, 592, 64, 19});
    row("Label14", "Form1", {184, 592, 152, 19});
  }
  void geometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    // findChild searches recursively, so widgets nested in Panel1 or GroupBox1 are found from the
    // form, and the parent check then pins down their direct parent.
    auto* w = form_->findChild<QWidget*>(name);
    QVERIFY(w != nullptr);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), rect);
  }

  // The answer dialogs' elements, inside a fixed dialog's 1-pixel inner
  // border; OK and Cancel are both 75 pixels wide in English.
  void answerDialogGeometry_data() {
    QTest::addColumn<int>("slot");  // 1 to 4 the words, 5 the bonus
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Form2 Panel1") << 1 << "Panel1" << QRect(9, 9, 185, 41);
    QTest::newRow("Form2 Edit1") << 1 << "Edit1" << QRect(9, 65, 185, 27);
    QTest::newRow("Form2 OK") << 1 << "BitBtn1" << QRect(113, 113, 75, 25);
    QTest::newRow("Form2 Cancel") << 1 << "BitBtn2" << QRect(9, 113, 75, 25);
    QTest::newRow("Form4 OK") << 3 << "BitBtn1" << QRect(112, 112, 75, 25);
    QTest::newRow("Form4 Cancel") << 3 << "BitBtn2" << QRect(8, 112, 75, 25);
    QTest::newRow("Form6 Panel1") << 5 << "Panel1" << QRect(9, 9, 273, 41);
    QTest::newRow("Form6 OK") << 5 << "BitBtn1" << QRect(108, 113, 75, 25);
  }
  void answerDialogGeometry() {
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // The dialogs are only constructed to read their layout, so their answer callback does
    // nothing.
    const auto none = [](const std::string&) {};
    std::unique_ptr<AnswerDialog> dialog;
    // Only slots 1, 3 and 5 have rows; any other slot would leave the pointer null and fail the
    // check below.
    if (slot == 1) dialog = std::make_unique<TForm2>(form_->Panel3, none, form_.get());
    if (slot == 3) dialog = std::make_unique<TForm4>(form_->Panel5, none, form_.get());
    if (slot == 5) dialog = std::make_unique<TForm6>(form_->Panel7, none, form_.get());
    QVERIFY(dialog != nullptr);
    auto* w = dialog->findChild<QWidget*>(name);
    QVERIFY(w != nullptr);
    QCOMPARE(w->geometry(), rect);
  }

  void titlesCentredOnTheirBands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::newRow("Label3D1") << "Label3D1" << 4;
    QTest::newRow("Label3D2") << "Label3D2" << 8;
  }
  void titlesCentredOnTheirBands() {
    QFETCH(QString, name);
    QFETCH(int, top);
    auto* title = form_->findChild<TLabel3D*>(name);
    // Both margins are measured inside the band's 2-pixel sunken edge, and 656 is the client width
    // 660 − 2 × 2. For example, a title 200 wide at x 230 has 228 on the left and 656 − 428 = 228
    // on the right; one pixel of difference is allowed for an odd remainder.
    const int clientLeft = title->x() - 2;
    const int clientRight = 656 - (clientLeft + title->width());
    QVERIFY2(qAbs(clientLeft - clientRight) <= 1, qPrintable(QString::number(clientLeft)));
    QCOMPARE(title->y(), 2 + top);
    // Keeps its place when the window widens.
    const QPoint before = title->pos();
    // Widened to 900 with the designed height; the title's position stays the same, so it is not
    // re-centred on the wider band.
    form_->resize(900, 662);
    QCOMPARE(title->pos(), before);
  }

  void blackBackground() {
    const QImage image = Grab(form_.get());
    // Each sample point lies clear of every widget in the geometry table, for example (5, 70)
    // between Panel1's bottom at 65 and the labels' row at 80.
    for (QPoint p : {QPoint(150, 300), QPoint(630, 400), QPoint(400, 640), QPoint(5, 70)}) {
      QCOMPARE(At(image, p), qRgb(0, 0, 0));
    }
  }

  void diamondFills_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("designed width") << 660;
    QTest::newRow("widened") << 960;
  }
  void diamondFills() {
    QFETCH(int, width);
    form_->resize(width, 662);
    QCOMPARE(form_->Panel1->width(), width);
    QCOMPARE(form_->Panel2->width(), width);
    for (TGradient* fill : {form_->Gradient1, form_->Gradient2}) {
      QCOMPARE(fill->width(), width - 12);
      // The fill alone: the title stands over its centre.
      const QImage image = Grab(fill);
      const QRect r = image.rect();
      // The fill is expected to be close to (0, 255, 255) at its centre and close to (0, 0, 255)
      // at its corners; the small green tolerances leave room for the gradient's rounding.
      const QColor centre(At(image, r.center()));
      QVERIFY2(centre.red() == 0 && centre.green() >= 250 && centre.blue() == 255,
               qPrintable(centre.name()));
      for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const QColor c(At(image, corner));
        QVERIFY2(c.red() == 0 && c.green() <= 8 && c.blue() == 255, qPrintable(c.name()));
      }
    }
    // Everything else stays put.
    QCOMPARE(form_->Label1->pos(), QPoint(8, 80));
    QCOMPARE(form_->GroupBox1->geometry(), QRect(258, 88, 349, 289));
    QCOMPARE(form_->Label5->pos(), QPoint(568, 544));
  }

  void raisedTitleHasThreeLayers() {
    const QImage image = Grab(form_.get());
    const QRect area = InWindow(form_->Label3D1, form_.get());
    // BoundsOf matches colours exactly, so antialiased pixels that blend two layers count towards
    // none of them.
    const QRect text = BoundsOf(image, Navy, area);
    const QRect highlight = BoundsOf(image, ButtonHighlight(), area);
    const QRect shadow = BoundsOf(image, ButtonShadow(), area);
    QVERIFY(!text.isEmpty());
    QVERIFY(!highlight.isEmpty());
    QVERIFY(!shadow.isEmpty());
    // The highlight up and left of the text, the shadow down and right.
    QVERIFY(highlight.left() < text.left());
    QVERIFY(highlight.top() < text.top());
    QVERIFY(shadow.right() > text.right());
    QVERIFY(shadow.bottom() > text.bottom());
  }

  void wordPanelFrame() {
    const QImage image = Grab(form_->Panel3);
    // Sampling on the middle row keeps every read away from the corners, where the bevels meet.
    const int mid = image.height() / 2;
    const int right = image.width() - 1;
    // Sunken edge, then two raised bevels, then the face.
    QCOMPARE(At(image, {0, mid}), ButtonShadow().rgb());
    QCOMPARE(At(image, {right, mid}), ButtonHighlight().rgb());
    QCOMPARE(At(image, {2, mid}), ButtonHighlight().rgb());
    QCOMPARE(At(image, {right - 2, mid}), ButtonShadow().rgb());
    QCOMPARE(At(image, {4, mid}), ButtonHighlight().rgb());
    QCOMPARE(At(image, {right - 4, mid}), ButtonShadow().rgb());
    QCOMPARE(At(image, {10, mid}), ButtonFace().rgb());
  }
};

DARADAZEV_TEST_MAIN(MainWindowLookTest)
#include "test_main_window_look.moc"
