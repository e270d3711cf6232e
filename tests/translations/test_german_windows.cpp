// SPDX-License-Identifier: GPL-3.0-or-later
// The game under a German locale, as the shell starts it: every text of the
// main window, the answer dialogs, the Game Play window and the message
// boxes is the German one, and each fits its box (run at scale 1 and 2).
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <memory>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/group_box.h"
#include "platform/controls/hint.h"
#include "platform/controls/label3d.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/services/threaded_timer.h"
#include "platform/language/ui_language.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"
#include "shell/translations.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/game_texts.h"
#include "windows/instructions.h"
#include "windows/main_form.h"
#include "windows/main_form_keys.h"
#include "windows/main_form_news.h"
#include "windows/spoken_notice.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

// A push button's picture and caption, side by side, inside its bevel.
void VerifyButtonFits(const TBitBtn* button) {
  const int glyph = ReadPicture(button->glyphResource()).width();
  QVERIFY2(glyph > 0, qPrintable(button->objectName() + " has no picture"));
  const int needed = glyph + TBitBtn::GlyphSpacing + button->fontMetrics().horizontalAdvance(button->text()) + 6;
  QVERIFY2(needed <= button->width(),
           qPrintable(QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                          .arg(button->objectName(), button->text())
                          .arg(needed)
                          .arg(button->width())));
}

// A label (which grows to the right with its text) ends before `limit`.
void VerifyLabelEndsBefore(const TLabel* label, int limit) {
  const int right = label->x() + label->fontMetrics().horizontalAdvance(label->text());
  QVERIFY2(right <= limit, qPrintable(QStringLiteral("%1 \"%2\" reaches x=%3, past %4")
                                          .arg(label->objectName(), label->text())
                                          .arg(right)
                                          .arg(limit)));
  QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
           qPrintable(label->objectName() + " is cut short"));
}

}  // namespace

class TestGermanWindows : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(MessageLanguages().value(0), QStringLiteral("de"));
    // What the shell does before it makes the main window.
    QCOMPARE(InstallTranslations(TranslationsFolder(), MessageLanguages()), QStringLiteral("de"));
    fixture_ = std::make_unique<test::GameFixture>();
    fixture_->writePuzzleFiles();
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanupTestCase() {
    form_.reset();
    fixture_.reset();
  }

  void mainWindowTexts_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("german");
    QTest::newRow("clock") << "Label1" << "Restzeit: ";
    QTest::newRow("round score") << "Label2" << "Deine Punkte";
    QTest::newRow("overall score") << "Label4" << "Gesamtpunkte";
    QTest::newRow("verdict") << "Label18" << "FALSCH";
    QTest::newRow("bonus verdict") << "Label5" << "FALSCH";
    QTest::newRow("bonus letters") << "Label9" << "Buchstaben ordnen: ";
    QTest::newRow("bonus clue") << "Label11" << "Hinweis: ";
    QTest::newRow("Exit") << "BitBtn2" << "Ende";
    QTest::newRow("Game Play") << "BitBtn3" << "Spielregeln";
    QTest::newRow("bonus band") << "Label3D2" << "Bonusrunde";
  }
  void mainWindowTexts() {
    QFETCH(QString, element);
    QFETCH(QString, german);
    QWidget* w = form_->findChild<QWidget*>(element);
    QVERIFY(w != nullptr);
    QString shown;
    if (auto* l = qobject_cast<TLabel*>(w)) shown = l->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) shown = b->text();
    if (auto* t = qobject_cast<TLabel3D*>(w)) shown = t->caption();
    QCOMPARE(shown, german);
  }

  void hintsAndKeys() {
    QCOMPARE(Hint(form_->dsButton1), QStringLiteral("Klicken, um die Runde zu beginnen"));
    QCOMPARE(Hint(form_->Image1), QStringLiteral("Hilfe"));
    // The page is local and works offline: the help calls it so too.
    QCOMPARE(Hint(form_->Image2), QStringLiteral("Support-Seite"));
    QCOMPARE(Hint(form_->Panel3), QStringLiteral("Zum Lösen klicken"));
    QVERIFY(KeysGuide().startsWith(QStringLiteral("Tasten: F2 Start.")));
  }

  // The rules write and read back their own English verdicts; the player
  // sees the German ones, and a puzzle's word that happens to be one of
  // them stays as it is.
  void verdictsRoundTrip() {
    Screen& screen = *form_;
    screen.SetCaption("Label19", "CORRECT");
    QCOMPARE(form_->Label19->text(), QStringLiteral("RICHTIG"));
    QCOMPARE(screen.Caption("Label19"), std::string("CORRECT"));
    screen.SetCaption("Panel4", "WRONG");
    QCOMPARE(form_->Panel4->caption(), QStringLiteral("WRONG"));
    QCOMPARE(screen.Caption("Panel4"), std::string("WRONG"));
    screen.SetCaption("Label19", "WRONG");
    screen.SetCaption("Panel4", "");
  }

  void messagesAndErrors() {
    QCOMPARE(ShownRuleText("Would you like to play again?"), QStringLiteral("Möchtest du noch einmal spielen?"));
    QCOMPARE(ShownRuleText("So close, yet so far away!"), QStringLiteral("So nah und doch so fern!"));
    QCOMPARE(ShownRuleText("STORK"), QStringLiteral("STORK"));
    // The game's file errors by their fault, the file name or number kept.
    QCOMPARE(ShownErrorText(PuzzleError(ENOENT)), QStringLiteral("Datei nicht gefunden"));
    QCOMPARE(ShownErrorText(PuzzleError(EIO)), QStringLiteral("Ein-/Ausgabefehler 5"));
    QCOMPARE(ShownErrorText(ProgressError()), QStringLiteral("daradazev.ini lässt sich nicht schreiben"));
    // Any other error is not the game's own: it is shown as it comes.
    QVERIFY(ShownErrorText(std::runtime_error("Keine Berechtigung")).isNull());
    // Qt's own buttons come from Qt's German translation.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));
  }

  // German runs longer: nothing may run into its neighbour or out of its box.
  void mainWindowFits() {
    // The bonus row, shown as in a bonus round.
    for (QWidget* w : {static_cast<QWidget*>(form_->Label9), static_cast<QWidget*>(form_->Label11),
                       static_cast<QWidget*>(form_->Label5)}) {
      w->setVisible(true);
    }
    form_->Label5->setCaption(ShownRuleText("CORRECT"));
    VerifyLabelEndsBefore(form_->Label1, form_->Label15->x());
    VerifyLabelEndsBefore(form_->Label2, form_->GroupBox1->x());
    VerifyLabelEndsBefore(form_->Label4, form_->GroupBox1->x());
    VerifyLabelEndsBefore(form_->Label9, form_->Panel7->x());
    VerifyLabelEndsBefore(form_->Label11, form_->Label14->x());
    VerifyLabelEndsBefore(form_->Label5, form_->width());
    for (TLabel* verdict : {form_->Label18, form_->Label19, form_->Label20, form_->Label21}) {
      for (const char* said : {"CORRECT", "WRONG"}) {
        verdict->setCaption(ShownRuleText(said));
        VerifyLabelEndsBefore(verdict, form_->GroupBox1->width());
      }
    }
    VerifyButtonFits(form_->BitBtn2);
    VerifyButtonFits(form_->BitBtn3);
    const int start = form_->dsButton1->fontMetrics().horizontalAdvance(form_->dsButton1->caption());
    QVERIFY(start + 8 <= form_->dsButton1->width());
    QVERIFY(form_->Label3D2->x() >= 0);
    QVERIFY(form_->Label3D2->x() + form_->Label3D2->width() <= form_->Panel2->width());
  }

  void answerDialogs() {
    TForm2 word(form_->Panel3, [](const std::string&) {}, form_.get());
    QCOMPARE(word.windowTitle(), QStringLiteral("Buchstabensalat"));
    QCOMPARE(word.BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(word.BitBtn2->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(Hint(word.Edit1), QStringLiteral("Antwort ins Feld eingeben"));
    VerifyButtonFits(word.BitBtn1);
    VerifyButtonFits(word.BitBtn2);
    TForm5 sizeable(form_->Panel6, [](const std::string&) {}, form_.get());
    VerifyButtonFits(sizeable.BitBtn2);
    // The longer Cancel grows to the right only, and stops short of OK.
    for (const AnswerDialog* dialog : {static_cast<const AnswerDialog*>(&word), static_cast<const AnswerDialog*>(&sizeable)}) {
      const QRect cancel = dialog->BitBtn2->geometry();
      const QRect ok = dialog->BitBtn1->geometry();
      QCOMPARE(cancel.left(), dialog->Edit1->x());
      QCOMPARE(cancel.top(), ok.top());
      QCOMPARE(cancel.height(), ok.height());
      QVERIFY2(cancel.right() + 8 <= ok.left(),
               qPrintable(QStringLiteral("Cancel ends at x=%1, OK begins at %2").arg(cancel.right()).arg(ok.left())));
      QVERIFY(cancel.width() >= 75);
    }
    TForm6 bonus(form_->Panel7, [](const std::string&) {}, form_.get());
    QCOMPARE(bonus.windowTitle(), QString());
    VerifyButtonFits(bonus.BitBtn1);
  }

  // The rules keep their layout: no line of the German text wraps.
  void gamePlayWindow() {
    TForm7 rules(form_.get());
    rules.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rules));
    QCOMPARE(rules.windowTitle(), QStringLiteral("Spielregeln"));
    const QString text = rules.Memo1->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Bonusrunde:")) &&
                 text.contains(QStringLiteral("Punkte für jede richtige Antwort")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("points")));
    // The buttons are named alike, and the note is not the clue's label.
    QVERIFY2(text.contains(QStringLiteral("<Start-Knopf>  =")) && text.contains(QStringLiteral("<Ende-Knopf>   =")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("*Beachte:")) && !text.contains(QStringLiteral("*Hinweis")), qPrintable(text));
    for (QTextBlock block = rules.Memo1->document()->begin(); block.isValid(); block = block.next()) {
      QVERIFY(block.layout() != nullptr);
      QVERIFY2(block.layout()->lineCount() <= 1,
               qPrintable(QStringLiteral("wraps: \"%1\"").arg(block.text())));
    }
    VerifyButtonFits(rules.BitBtn1);
  }

  // The reset is told as the German question closes with Yes, ahead of what
  // the screen reader says of the main window, as it is in English: while
  // the box is still there, and once.
  void resetToldAsTheQuestionCloses_data() {
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("told");
    QTest::newRow("play again") << "play again" << QStringLiteral("Nächste Runde. Die Uhr läuft noch: ");
    QTest::newRow("try again") << "try again" << QStringLiteral("Noch einmal dieselben Wörter. Restzeit: 05:00.");
  }
  void resetToldAsTheQuestionCloses() {
    QFETCH(QString, play);
    QFETCH(QString, told);
    // A fresh game, its real clock out of the way.
    form_ = std::make_unique<TForm1>();
    form_->ThreadedTimer1->setInterval(3600 * 1000);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QPointer<QWidget> question;
    QStringList spoken;
    QStringList whileAsked;
    connect(form_->news()->notice(), &SpokenNotice::announced, this, [&](const QString& text) {
      spoken << text;
      if (question != nullptr) whileAsked << text;
    });
    form_->dsButton1->click();
    QTRY_VERIFY(!form_->dsButton1->isEnabled());
    const auto yes = [&](QWidget* box) {
      QCOMPARE(qobject_cast<QMessageBox*>(box)->text(),
               ShownRuleText(play == "play again" ? "Would you like to play again?" : "Would you like to try again?"));
      // A noun, as German titles are.
      QCOMPARE(box->windowTitle(), QStringLiteral("Bestätigung"));
      question = box;
      PressButton(box, QMessageBox::Yes);
    };
    if (play == "play again") {
      // One wrong answer first: no bonus, the question follows the fourth word.
      const auto answer = [&](int slot, const QString& typed) {
        ModalScript script;
        script.then(QStringLiteral("Form%1").arg(slot + 1), [typed](QWidget* w) {
          auto* dialog = qobject_cast<AnswerDialog*>(w);
          QTest::keyClicks(dialog->Edit1, typed);
          dialog->BitBtn1->click();
        });
        if (slot == 4) script.then("ConfirmationBox", yes);
        std::array{form_->Panel3, form_->Panel4, form_->Panel5, form_->Panel6}[slot - 1]->click();
        QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
        QVERIFY(script.done());
      };
      answer(1, QStringLiteral("nichts"));
      for (int slot = 1; slot <= 4; ++slot) answer(slot, TypedAnswer(slot));
    } else {
      form_->game().State().MinutesLeft = 0;
      form_->game().State().SecondsLeft = 1;
      ModalScript script;
      script.then("InformationBox", Ok()).then("ConfirmationBox", yes);
      form_->ThreadedTimer1Timer();
      QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
      QVERIFY(script.done());
    }
    QTRY_VERIFY(form_->dsButton1->isEnabled());
    QTest::qWait(300);  // nothing more comes later
    QStringList resets;
    for (const QString& said : spoken) {
      if (said.startsWith(told.section(QLatin1Char('.'), 0, 0))) resets << said;
    }
    QCOMPARE(resets.size(), 1);
    QVERIFY2(resets.first().startsWith(told), qPrintable(resets.first()));
    QVERIFY2(whileAsked.contains(resets.first()),
             qPrintable(QStringLiteral("told after the question had gone: ") + resets.first()));
  }

 private:
  std::unique_ptr<test::GameFixture> fixture_;
  std::unique_ptr<TForm1> form_;
};

int main(int argc, char** argv) {
  // A German desktop, as a player's session has it.
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANGUAGE", "de");
  qputenv("LANG", "de_DE.UTF-8");
  QApplication application(argc, argv);
  TestGermanWindows test;
  return ::daradazev::testing::RunTestObject(&test, argc, argv);
}

#include "test_german_windows.moc"
