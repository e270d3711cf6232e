// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "pixels.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/picture.h"
#include "platform/controls/system_colors.h"
#include "platform/controls/fonts.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;
using State = TdsButton::State;

// Lets State be used in QList test columns and with QFETCH, which need the type known to the
// meta-type system.
Q_DECLARE_METATYPE(TdsButton::State)

namespace {
// A spot of the picture that the caption never covers.
constexpr QPoint PictureSpot(6, 10);

// The colour the baked picture has at PictureSpot, used as the reference for what the button draws
// there in each state.
QColor PictureColour(const QString& name) {
  return QColor(BakedImage(QStringLiteral("%1.png").arg(name)).pixel(PictureSpot));
}
// Each case starts with the pointer off its window, whatever the last left.
void ShowAwayFromThePointer(QWidget& window) {
  // Parks the cursor far beyond the 200×80 window at the origin, so no leftover position lights
  // the button before the first step.
  QCursor::setPos(QPoint(3000, 3000));
  window.move(0, 0);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
}
}  // namespace

class TestDsButton : public QObject {
  Q_OBJECT
 private slots:
  void followsThePointerAndTheButton_data();
  void followsThePointerAndTheButton();
  void showsThePictureOfItsState();
  void neverTakesTheFocus();
  void dropsAPressWhenDisabledMeanwhile();
};

// Each step is one mouse action; after it the button is in the given state
// and has clicked so many times in all.
void TestDsButton::followsThePointerAndTheButton_data() {
  // steps, states and clicks are parallel: states[i] and clicks[i] must hold after steps[i], so
  // all three lists need the same length or the loop reads past the end.
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QList<State>>("states");
  QTest::addColumn<QList<int>>("clicks");
  QTest::newRow("click") << true << QStringList{"enter", "press", "release"}
                         << QList<State>{State::Highlight, State::Pressed, State::Highlight}
                         << QList<int>{0, 0, 1};
  // A release away from the button ends the press without a click and drops straight to Normal, as
  // the pointer is no longer over it.
  QTest::newRow("released outside") << true << QStringList{"enter", "press", "outside", "release outside"}
                                    << QList<State>{State::Highlight, State::Pressed, State::Pressed, State::Normal}
                                    << QList<int>{0, 0, 0, 0};
  // While pressed, leaving and coming back keeps Pressed; only the release over the button clicks.
  QTest::newRow("dragged out and back") << true << QStringList{"enter", "press", "outside", "enter", "release"}
                                        << QList<State>{State::Highlight, State::Pressed, State::Pressed, State::Pressed, State::Highlight}
                                        << QList<int>{0, 0, 0, 0, 1};
  QTest::newRow("hover and leave") << true << QStringList{"enter", "outside"}
                                   << QList<State>{State::Highlight, State::Normal} << QList<int>{0, 0};
  // The right button neither presses nor clicks; the button stays lit from the enter.
  QTest::newRow("right button") << true << QStringList{"enter", "right click"}
                                << QList<State>{State::Highlight, State::Highlight} << QList<int>{0, 0};
  QTest::newRow("two clicks") << true << QStringList{"enter", "press", "release", "press", "release"}
                              << QList<State>{State::Highlight, State::Pressed, State::Highlight, State::Pressed, State::Highlight}
                              << QList<int>{0, 0, 1, 1, 2};
  // Disabled, the button still lights up under the pointer, but press and release change nothing
  // and never click.
  QTest::newRow("disabled lights up, never clicks")
      << false << QStringList{"enter", "press", "release", "outside"}
      << QList<State>{State::Highlight, State::Highlight, State::Highlight, State::Normal}
      << QList<int>{0, 0, 0, 0};
}

void TestDsButton::followsThePointerAndTheButton() {
  QFETCH(bool, enabled);
  QFETCH(QStringList, steps);
  QFETCH(QList<State>, states);
  QFETCH(QList<int>, clicks);

  QWidget window;
  window.resize(200, 80);
  auto* button = new TdsButton("Start", &window);
  button->move(8, 20);
  button->setEnabled(enabled);
  QSignalSpy clicked(button, &TdsButton::clicked);
  ShowAwayFromThePointer(window);
  QCOMPARE(button->state(), State::Normal);

  const QPoint inside(50, 10);
  // The window point (190,70) in button coordinates; with the button at (8,20) that is (182,50).
  const QPoint outside = button->mapFrom(&window, QPoint(190, 70));
  for (int i = 0; i < steps.size(); ++i) {
    const QString& step = steps[i];
    // "outside" moves over the window rather than the button, so the button sees the pointer
    // leave.
    if (step == "enter") QTest::mouseMove(button, inside);
    else if (step == "outside") QTest::mouseMove(&window, QPoint(190, 70));
    else if (step == "press") QTest::mousePress(button, Qt::LeftButton, {}, inside);
    else if (step == "release") QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    else if (step == "release outside") QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
    else if (step == "right click") QTest::mouseClick(button, Qt::RightButton, {}, inside);
    // State changes driven by enter and leave may come through the event loop, so the state is
    // polled for up to two seconds; the click count is checked once it matches.
    QTRY_COMPARE_WITH_TIMEOUT(button->state(), states[i], 2000);
    QCOMPARE(clicked.count(), clicks[i]);
  }
}

void TestDsButton::showsThePictureOfItsState() {
  QWidget window;
  window.resize(200, 80);
  auto* button = new TdsButton("Start", &window);
  button->setFont(MsSansSerifFont());
  button->move(8, 20);
  // The button takes the 103×21 size of its start pictures.
  QCOMPARE(button->size(), QSize(103, 21));
  ShowAwayFromThePointer(window);
  const QColor normal = PictureColour("start_normal");
  const QColor highlight = PictureColour("start_highlight");
  const QColor pressed = PictureColour("start_pressed");
  // The three references must differ pairwise, or the pixel checks below could not tell the states
  // apart.
  QVERIFY(normal != highlight && highlight != pressed && normal != pressed);

  QCOMPARE(At(Grab(button), PictureSpot.x(), PictureSpot.y()), normal);
  QTest::mouseMove(button, QPoint(50, 10));
  QTRY_COMPARE(button->state(), State::Highlight);
  QCOMPARE(At(Grab(button), PictureSpot.x(), PictureSpot.y()), highlight);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 10));
  // The pressed picture shows straight after the press, with no wait.
  QCOMPARE(At(Grab(button), PictureSpot.x(), PictureSpot.y()), pressed);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 10));

  // The caption sits in the middle of the picture, in the game's own text
  // colour: the pictures are light under every desktop theme, so a dark
  // theme's near-white text must not reach them.
  QPalette palette = button->palette();
  palette.setColor(QPalette::WindowText, QColor(250, 250, 250));
  button->setPalette(palette);
  button->setFont(Crisp(MsSansSerifFont()));
  const QImage captioned = Grab(button);
  // Grabbing with and without the caption isolates the caption's pixels; the caption is put back
  // afterwards.
  button->setCaption(QString());
  const QImage bare = Grab(button);
  button->setCaption(QStringLiteral("Start"));
  QRect text;
  for (int y = 0; y < captioned.height(); ++y) {
    for (int x = 0; x < captioned.width(); ++x) {
      // Every pixel that differs between the two grabs belongs to the caption, must be
      // GameWindowText, and grows text to the caption's bounding box.
      if (captioned.pixel(x, y) == bare.pixel(x, y)) continue;
      QCOMPARE(At(captioned, x, y), GameWindowText);
      text |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY(!text.isEmpty());
  const int textWidth = QFontMetrics(button->font()).horizontalAdvance("Start");
  // Horizontally centred: for a 24-pixel-wide "Start" the left edge should be at (103 − 24) / 2 =
  // 39, give or take 2.
  QVERIFY2(qAbs(text.left() - (103 - textWidth) / 2) <= 2, qPrintable(QString::number(text.left())));
  // Vertically centred: the text's centre should be near y 10, the middle of the 21-pixel height.
  QVERIFY2(qAbs(text.center().y() - 10) <= 2, qPrintable(QString::number(text.center().y())));
}

void TestDsButton::neverTakesTheFocus() {
  TdsButton button("Start");
  QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

// Disabling between press and release drops the press: no click, and the button falls back to
// Highlight because the pointer is still over it.
void TestDsButton::dropsAPressWhenDisabledMeanwhile() {
  QWidget window;
  window.resize(200, 80);
  auto* button = new TdsButton("Start", &window);
  QSignalSpy clicked(button, &TdsButton::clicked);
  ShowAwayFromThePointer(window);
  QTest::mouseMove(button, QPoint(50, 10));
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 10));
  QCOMPARE(button->state(), State::Pressed);
  button->setEnabled(false);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 10));
  QCOMPARE(clicked.count(), 0);
  QCOMPARE(button->state(), State::Highlight);
}

DARADAZEV_TEST_MAIN(TestDsButton)
#include "test_ds_button.moc"
