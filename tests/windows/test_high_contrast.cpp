// SPDX-License-Identifier: GPL-3.0-or-later
// The high-contrast look, measured on pictures of the main window in a
// round with the bonus showing: every text at 4.5:1 or more against what
// lies behind it, every control's edge and the 2-pixel focus ring at 3:1 or
// more against the black window. It is turned on as a player turns it on,
// by HighContrast=1 in the progress file, or by --high-contrast.

#include <memory>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTest>

#include "contrast.h"
#include "game_fixture.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/high_contrast.h"
#include "platform/controls/picture.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/high_contrast_setting.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

const QRgb BlackWindow = qRgb(0, 0, 0);

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

class HighContrastTest : public QObject {
  Q_OBJECT

  std::unique_ptr<GameFixture> fixture_;

  // The main window in the middle of a round, every caption shown.
  std::unique_ptr<TForm1> roundInPlay() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->dsButton1->click();
    form->StopClock();  // a still picture
    for (const char* name : {"Label18", "Label19", "Label20", "Label21", "Label9", "Panel7", "Label5", "Label11",
                             "Label14"}) {
      form->SetVisible(name, true);
    }
    form->SetCaption("Label18", "CORRECT");
    form->SetCaption("Label19", "WRONG");
    form->SetCaption("Label5", "WRONG");
    form->SetCaption("Panel7", "LETTERS");
    form->SetCaption("Label14", "Clue words");
    return form;
  }

  static QRect areaOf(TForm1& form, const QString& name) {
    QWidget* w = form.findChild<QWidget*>(name);
    return w == nullptr ? QRect() : QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
  }

  // A caption measured with its text and with blanks in its place. On a
  // push button the picture moves with the caption's width, so there the
  // caption's own place is measured against the button's face.
  static Measure measureText(TForm1& form, const QString& name) {
    if (auto* button = form.findChild<TBitBtn*>(name)) {
      const QImage with = Grab(button);
      const QFontMetrics metrics(button->font());
      const int textWidth = metrics.horizontalAdvance(button->text());
      const int total = ReadPicture(button->glyphResource()).width() + TBitBtn::GlyphSpacing + textWidth;
      const QRect text((button->width() - total) / 2 + total - textWidth, 0, textWidth, button->height());
      QImage without = with;
      // The face, inside the edge, left of the picture.
      const QRgb face = with.pixel(4, with.height() / 2);
      without.fill(face);
      return MeasureCaption(with.copy(text), without.copy(text));
    }
    const QRect area = areaOf(form, name);
    const std::string element = name.toStdString();
    const std::string caption = form.Caption(element);
    const QImage with = Grab(&form).copy(area);
    form.SetCaption(element, std::string(caption.size() * 3, ' '));
    const QImage without = Grab(&form).copy(area);
    form.SetCaption(element, caption);
    return MeasureCaption(with, without);
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
    WriteFile(fixture_->progressPath(), "[Config]\r\nHighContrast=1\r\n");
  }
  void cleanup() {
    UseHighContrast(false);
    fixture_.reset();
  }

  // Every text, every edge of a control and the focus ring, measured.
  void contrast_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("element");
    for (const char* text : {"Label3D1", "Label1", "Label15", "Label17", "Label16", "dsButton1", "Label2", "Label3",
                             "Label4", "Label6", "GroupBox1", "Panel3", "Panel4", "Panel5", "Panel6", "Label18",
                             "Label19", "BitBtn2", "BitBtn3", "Label3D2", "Label9", "Panel7", "Label5", "Label11",
                             "Label14"}) {
      QTest::newRow(qPrintable(QString("text %1").arg(text))) << "text" << text;
    }
    for (const char* control : {"dsButton1", "Panel3", "Panel4", "Panel5", "Panel6", "BitBtn2", "BitBtn3", "Panel7"}) {
      QTest::newRow(qPrintable(QString("edge %1").arg(control))) << "edge" << control;
    }
    for (const char* button : {"BitBtn2", "BitBtn3"}) {
      QTest::newRow(qPrintable(QString("focus ring %1").arg(button))) << "ring" << button;
    }
    // The word dialog: its scramble, the answer box, OK and Cancel.
    QTest::newRow("dialog text Panel1") << "dialog text" << "Panel1";
    for (const char* control : {"Panel1", "Edit1", "BitBtn1", "BitBtn2"}) {
      QTest::newRow(qPrintable(QString("dialog edge %1").arg(control))) << "dialog edge" << control;
    }
  }
  void contrast() {
    QFETCH(QString, what);
    QFETCH(QString, element);
    auto form = roundInPlay();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(HighContrastOn());
    if (what.startsWith("dialog")) {
      form->SetCaption("Panel3", "WORD");
      TForm2 dialog(form->Panel3, nullptr, form.get());
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QWidget* control = dialog.findChild<QWidget*>(element);
      QVERIFY(control != nullptr);
      const QRect area(control->mapTo(&dialog, QPoint()), control->size());
      const QRgb face = Grab(&dialog).pixel(2, 2);
      QCOMPARE(face, BlackWindow);
      if (what == "dialog text") {
        const QImage with = Grab(&dialog).copy(area);
        dialog.Panel1->setCaption("    ");
        const Measure m = MeasureCaption(with, Grab(&dialog).copy(area));
        qInfo("%s", qPrintable(m.describe()));
        QVERIFY2(m.textPixels > 5 && m.contrast >= 4.5, qPrintable(element + ": " + m.describe()));
      } else {
        const double edge = EdgeContrast(Grab(&dialog).copy(area), face);
        qInfo("edge %.2f:1", edge);
        QVERIFY2(edge >= 3.0, qPrintable(QString("%1: edge at %2:1").arg(element).arg(edge, 0, 'f', 2)));
      }
      return;
    }
    if (what == "text") {
      const Measure m = measureText(*form, element);
      qInfo("%s", qPrintable(m.describe()));
      QVERIFY2(m.textPixels > 5, qPrintable(element + ": " + m.describe()));
      QVERIFY2(m.contrast >= 4.5, qPrintable(element + ": " + m.describe()));
    } else if (what == "edge") {
      const double edge = EdgeContrast(Grab(form.get()).copy(areaOf(*form, element)), BlackWindow);
      qInfo("edge %.2f:1", edge);
      QVERIFY2(edge >= 3.0, qPrintable(QString("%1: edge at %2:1").arg(element).arg(edge, 0, 'f', 2)));
    } else {
      auto* button = form->findChild<TBitBtn*>(element);
      QVERIFY(button != nullptr);
      TBitBtn* other = button == form->BitBtn2 ? form->BitBtn3 : form->BitBtn2;
      QVERIFY(TabTo(other));
      const QImage without = Grab(form.get()).copy(areaOf(*form, element));
      QVERIFY(TabTo(button));
      const QImage with = Grab(form.get()).copy(areaOf(*form, element));
      const int width = RingWidth(with, without, BlackWindow, 3.0);
      qInfo("ring %d px at 3:1 or more", width);
      QVERIFY2(width >= 2, qPrintable(QString("%1: the ring is %2 px at 3:1 or more").arg(element).arg(width)));
    }
  }

  // The option wins, then the progress file; without either, the desktop's
  // wish as read at start (none here: this test reads no desktop).
  void setting_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    const QStringList plain{"daradazev"};
    const QStringList option{"daradazev", "--high-contrast"};
    QTest::newRow("nothing") << plain << QByteArray() << false;
    QTest::newRow("option") << option << QByteArray() << true;
    QTest::newRow("file on") << plain << QByteArray("[Config]\nHighContrast=1\n") << true;
    QTest::newRow("file off") << plain << QByteArray("[Config]\nHighContrast=0\n") << false;
    QTest::newRow("file not a number") << plain << QByteArray("[Config]\nHighContrast=yes\n") << false;
    QTest::newRow("other section") << plain << QByteArray("[Config.de]\nHighContrast=1\n") << false;
    QTest::newRow("option over file off") << option << QByteArray("[Config]\nHighContrast=0\n") << true;
  }
  void setting() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QFile::remove(fixture_->progressPath());
    if (!file.isNull()) WriteFile(fixture_->progressPath(), file);
    QCOMPARE(HighContrastSetting(arguments, fixture_->progressPath().toStdString()), on);
  }

  // Turned off, the desktop's colours and the standard controls' own look
  // come back.
  void offGivesBackTheDesktopLook() {
    const QPalette desktop = QApplication::palette();
    UseHighContrast(true);
    QVERIFY(QApplication::palette() != desktop);
    QVERIFY(!qApp->styleSheet().isEmpty());
    UseHighContrast(false);
    QCOMPARE(QApplication::palette(), desktop);
    QVERIFY(qApp->styleSheet().isEmpty());
  }
};

DARADAZEV_TEST_MAIN(HighContrastTest)
#include "test_high_contrast.moc"
