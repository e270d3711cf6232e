// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of the main window stays readable whatever colours the
// desktop gives: a dark theme, or one whose buttons are light in a dark
// window. Each caption is found by what changes on the screen when its
// text goes, and measured against what it is drawn on: 4.5:1 at least.
// Captions on the game's own fixed-colour surfaces look the same under
// every palette, so under the default one nothing has changed.
//
// Run with --qt6ct, the same checks run under qt6ct, the platform theme
// Xfce and other desktops use, set to a dark scheme in a private config.

#include <memory>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "contrast.h"
#include "game_fixture.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/system_colors.h"
#include "windows/main_form.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

bool UnderQt6ct = false;

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Breeze Dark, as KDE Plasma 5.27 hands it to Qt.
QPalette BreezeDark() {
  QPalette p;
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, QColor(0x20, 0x23, 0x26));
    p.setColor(group, QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(group, QPalette::Base, QColor(0x14, 0x16, 0x18));
    p.setColor(group, QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(group, QPalette::Button, QColor(0x31, 0x36, 0x3b));
    p.setColor(group, QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(group, QPalette::Light, QColor(0x40, 0x46, 0x4c));
    p.setColor(group, QPalette::Dark, QColor(0x18, 0x1b, 0x1d));
    p.setColor(group, QPalette::Mid, QColor(0x25, 0x29, 0x2c));
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x62, 0x6c, 0x76));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x62, 0x6c, 0x76));
  return p;
}

// A dark window with light buttons: text on the buttons must be the
// buttons' text colour, not the window's.
QPalette LightButtonsInDarkWindow() {
  QPalette p = BreezeDark();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Button, QColor(239, 239, 239));
    p.setColor(group, QPalette::ButtonText, QColor(0, 0, 0));
  }
  return p;
}

// Every caption the main window draws, in the state of a round in play with
// the bonus round showing.
const char* const Captions[] = {"Label1",  "Label15", "Label17", "Label16", "dsButton1", "Label2",  "Label3",
                                "Label4",  "Label6",  "GroupBox1", "Panel3", "Panel4",   "Panel5",  "Panel6",
                                "Label18", "Label19", "Label20", "Label21", "Label9",    "Panel7",  "Label5",
                                "Label11", "Label14"};
// Those drawn on a surface of the game's own colour (black, or the Start
// button's pictures): the same pixels under every palette.
const char* const OnTheGamesColours[] = {"Label1", "Label15", "Label16", "dsButton1", "Label2", "Label3",
                                         "Label6", "Label18", "Label9",  "Label14"};

}  // namespace

class PalettesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<GameFixture> fixture_;
  QPalette original_;

  // The main window in the middle of a round, every caption shown.
  std::unique_ptr<TForm1> roundInPlay() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->dsButton1->click();
    // A still picture: the clock does not tick between two grabs.
    form->StopClock();
    for (const char* name : {"Label18", "Label19", "Label20", "Label21", "Label9", "Panel7", "Label5", "Label11",
                             "Label14"}) {
      form->SetVisible(name, true);
    }
    form->SetCaption("Label18", "CORRECT");
    form->SetCaption("Label19", "WRONG");
    form->SetCaption("Label20", "CORRECT");
    form->SetCaption("Label21", "WRONG");
    form->SetCaption("Label5", "WRONG");
    form->SetCaption("Panel7", "LETTERS");
    form->SetCaption("Label14", "Clue words");
    return form;
  }

  QRect areaOf(TForm1& form, const char* name) {
    QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
    return w == nullptr ? QRect() : QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
  }

  // The caption of `name` measured on the window's picture: with its text,
  // then with blanks at least as wide in its place (the group box breaks its
  // frame behind its caption, blanks or not).
  Measure measure(TForm1& form, const char* name) {
    const QRect area = areaOf(form, name);
    const std::string caption = form.Caption(name);
    const QImage with = Grab(&form).copy(area);
    form.SetCaption(name, std::string(caption.size() * 3, ' '));
    const QImage without = Grab(&form).copy(area);
    form.SetCaption(name, caption);
    return MeasureCaption(with, without);
  }

 private slots:
  void initTestCase() {
    original_ = QApplication::palette();
    if (UnderQt6ct) {
      // The dark scheme took: light text on a dark window.
      QVERIFY2(Luminance(original_.color(QPalette::WindowText).rgb()) >
                   Luminance(original_.color(QPalette::Window).rgb()),
               "qt6ct did not hand its dark scheme to Qt");
    }
  }
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() {
    QApplication::setPalette(original_);
    fixture_.reset();
  }

  // Under the desktop's default colours the game keeps the look it has
  // always had: its own text colour is the one that palette gives, and text
  // on the button face is the window text.
  void defaultPaletteUnchanged() {
    QCOMPARE(GameWindowText, WindowText());
    QCOMPARE(ButtonText(), WindowText());
  }

  void captionsReadable_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("caption");
    const QStringList palettes = UnderQt6ct ? QStringList{"qt6ct darker"}
                                            : QStringList{"default", "Breeze Dark", "light buttons in a dark window"};
    for (const QString& palette : palettes)
      for (const char* caption : Captions)
        QTest::newRow(qPrintable(palette + " " + caption)) << palette << QString::fromLatin1(caption);
  }
  void captionsReadable() {
    QFETCH(QString, palette);
    QFETCH(QString, caption);
    if (palette == "Breeze Dark") QApplication::setPalette(BreezeDark());
    if (palette == "light buttons in a dark window") QApplication::setPalette(LightButtonsInDarkWindow());
    auto form = roundInPlay();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const Measure m = measure(*form, qPrintable(caption));
    QVERIFY2(m.textPixels > 5, qPrintable(caption + ": " + m.describe()));
    QVERIFY2(m.contrast >= 4.5, qPrintable(caption + ": " + m.describe()));
  }

  // The focus ring on Exit and Game Play, where the style's button meets the
  // game's black window, stands out from it at 3:1 or more in every palette.
  void focusRingReadable_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("button");
    const QStringList palettes = UnderQt6ct ? QStringList{"qt6ct darker"}
                                            : QStringList{"default", "Breeze Dark", "light buttons in a dark window"};
    for (const QString& palette : palettes)
      for (const char* button : {"BitBtn2", "BitBtn3"})
        QTest::newRow(qPrintable(palette + " " + button)) << palette << QString::fromLatin1(button);
  }
  void focusRingReadable() {
    QFETCH(QString, palette);
    QFETCH(QString, button);
    if (palette == "Breeze Dark") QApplication::setPalette(BreezeDark());
    if (palette == "light buttons in a dark window") QApplication::setPalette(LightButtonsInDarkWindow());
    auto form = roundInPlay();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* focused = form->findChild<TBitBtn*>(button);
    TBitBtn* other = focused == form->BitBtn2 ? form->BitBtn3 : form->BitBtn2;
    // By the keyboard, as a player who needs the ring moves it.
    QVERIFY(TabTo(other));
    const QImage without = Grab(form.get()).copy(areaOf(*form, qPrintable(button)));
    QVERIFY(TabTo(focused));
    const QImage with = Grab(form.get()).copy(areaOf(*form, qPrintable(button)));
    const int width = RingWidth(with, without, qRgb(0, 0, 0), 3.0);
    QVERIFY2(width >= 1, qPrintable(QString("%1: no ring at 3:1 or more round part of it").arg(button)));
  }

  // What the game draws on its own colours is the same under any palette.
  void ownSurfacesIgnoreThePalette_data() {
    QTest::addColumn<QString>("caption");
    for (const char* caption : OnTheGamesColours) QTest::newRow(caption) << QString::fromLatin1(caption);
  }
  void ownSurfacesIgnoreThePalette() {
    QFETCH(QString, caption);
    const QByteArray name = caption.toLatin1();
    QImage looks[2];
    for (int i = 0; i < 2; ++i) {
      QApplication::setPalette(i == 0 ? original_ : BreezeDark());
      auto form = roundInPlay();
      QVERIFY(QTest::qWaitForWindowExposed(form.get()));
      looks[i] = Grab(form.get()).copy(areaOf(*form, name.constData()));
    }
    QVERIFY(!looks[0].isNull());
    QVERIFY2(looks[0] == looks[1], qPrintable(caption + " looks different under a dark palette"));
  }
};

int main(int argc, char** argv) {
  // qt6ct reads its settings once, as the application starts: they are
  // written first, into a folder of this run's own.
  std::unique_ptr<QTemporaryDir> settings;
  QList<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (qstrcmp(argv[i], "--qt6ct") == 0) {
      UnderQt6ct = true;
    } else {
      args << argv[i];
    }
  }
  if (UnderQt6ct) {
    const QString scheme = QStringLiteral("/usr/share/qt6ct/colors/darker.conf");
    if (!QFile::exists(scheme)) {
      std::puts("SKIP: qt6ct's colour schemes are not installed (./run test installs qt6ct)");
      return 77;
    }
    settings = std::make_unique<QTemporaryDir>();
    if (!settings->isValid() || !QDir(settings->path()).mkpath(QStringLiteral("qt6ct"))) return 1;
    QFile conf(settings->filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!conf.open(QIODevice::WriteOnly)) return 1;
    conf.write("[Appearance]\ncustom_palette=true\ncolor_scheme_path=" + scheme.toUtf8() + "\nstyle=Fusion\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", settings->path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    // Only the readability: the other checks compare palettes this test sets.
    if (args.size() == 1) {
      args << const_cast<char*>("captionsReadable");
      args << const_cast<char*>("focusRingReadable");
    }
  }
  int count = int(args.size());
  QApplication app(count, args.data());
  QTEST_SET_MAIN_SOURCE_PATH
  PalettesTest test;
  return ::daradazev::testing::RunTestObject(&test, count, args.data());
}

#include "test_palettes.moc"
