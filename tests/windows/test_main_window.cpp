// SPDX-License-Identifier: GPL-3.0-or-later
// The game played through the real main window, its dialogs and boxes.

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "build_settings.h"
#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/hint.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/services/application.h"
#include "platform/help/help_viewer.h"
#include "platform/services/threaded_timer.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/instructions.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

// Drives the real main window (TForm1) through whole games with QTest: each test builds a window
// over the puzzle files that GameFixture writes in init, clicks its buttons and panels, and checks
// the labels, the timer and the saved progress file. Dialogs and message boxes are answered by a
// ModalScript of named steps that is queued before the click that brings them up, and ExpectPlayed
// then checks that every step ran without problems. The helpers map a slot number 1 to 4 onto its
// word panel, result label and dialog name, and Answer builds the script step for an answer
// dialog. BonusMessage is the exact text expected in the box that opens the bonus round.
const QString BonusMessage = QStringLiteral(
    "Congratulations! You now get a chance at the Bonus Round.\r\n"
    "You will have the remaining time left on the timer to complete the Bonus.\r\n"
    "The Bonus scrangle will be shown and the timer will start once you click OK.");

// Types `text` into the answer box, then leaves the dialog as `how` says.
ModalScript::Action Answer(const QString& text, const QString& how = QStringLiteral("ok")) {
  // The step does nothing if the widget is not an AnswerDialog; `how` picks one of five ways to
  // leave, and any other value types the text and leaves the dialog open.
  return [text, how](QWidget* w) {
    auto* dialog = qobject_cast<AnswerDialog*>(w);
    if (dialog == nullptr) return;
    // Typed as key events, so the text reaches the box as it would from a keyboard.
    QTest::keyClicks(dialog->Edit1, text);
    if (how == "ok") dialog->BitBtn1->click();
    if (how == "enter") QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    // The bonus dialog has no BitBtn2 (checked in perfectRoundWithBonus), so "cancel" is only for
    // the word dialogs.
    if (how == "cancel") dialog->BitBtn2->click();
    if (how == "esc") QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
    if (how == "closebox") dialog->close();
  };
}

// slot must be 1 to 4: slot 1 gives Panel3 and slot 4 gives Panel6.
TPanel* WordPanel(TForm1& form, int slot) {
  return std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1];
}
// Same numbering as WordPanel: slot 1 gives Label18 and slot 4 gives Label21.
TLabel* ResultLabel(TForm1& form, int slot) {
  return std::array{form.Label18, form.Label19, form.Label20, form.Label21}[slot - 1];
}
// Word dialogs are named Form2 to Form5: slot 3 gives "Form4".
QString DialogName(int slot) { return QStringLiteral("Form%1").arg(slot + 1); }

// Clicks the centre of the widget, so the press lands inside it.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The progress file's lines, without their line ends: "Scrangle=1" must be
// a whole line, not the start of "Scrangle=17".
QByteArrayList Lines(const QByteArray& file) {
  // For "Scrangle=17\r\nBonus=1\r\n" this gives "Scrangle=17", "Bonus=1" and an empty last entry,
  // so contains("Scrangle=1") is false.
  QByteArrayList lines;
  for (QByteArray line : file.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    lines << line;
  }
  return lines;
}

}  // namespace

// A Qt Test object whose private slots run as the tests; init and cleanup wrap every one, so each
// starts with a new fixture and freshly written puzzle files.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Made in init and dropped in cleanup; it gives the tests the progress file, its path and the
  // config folder.
  std::unique_ptr<GameFixture> fixture_;

  // The constructor runs the creation steps, including any error box, before show is reached, so a
  // test that expects a box at start-up must queue its ModalScript before calling this.
  std::unique_ptr<TForm1> NewGame() {
    auto form = std::make_unique<TForm1>();
    form->show();
    return form;
  }
  // The three keys of the progress file, each a whole line.
  void ExpectSaved(int scrangle, int bonus, int overall) {
    // On a failed match the whole file is printed as the message.
    const QByteArray file = fixture_->progressFile();
    const QByteArrayList lines = Lines(file);
    for (const QByteArray& line : {"Scrangle=" + QByteArray::number(scrangle), "Bonus=" + QByteArray::number(bonus),
                                   "Overall=" + QByteArray::number(overall)}) {
      QVERIFY2(lines.contains(line), file.constData());
    }
  }
  // Checks first that the script reported no problems, joined into one message, and then that
  // every queued step was reached; a step left unrun means an expected dialog never came.
  static void ExpectPlayed(const ModalScript& script) {
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
  }

 private slots:
  // Runs before each test and each data row, so puzzle files changed or removed by one test are
  // written afresh for the next.
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  // The state straight after construction: a 05:00 clock, score 00, an overall of 0 when there is
  // no progress file, four blank disabled word panels, hidden result labels and bonus items, and
  // the timer stopped with a 1000 ms interval.
  void creationState() {
    auto form = NewGame();
    QCOMPARE(form->windowTitle(), QStringLiteral("Daradazev"));
    QCOMPARE(form->size(), QSize(660, 662));
    QCOMPARE(form->Label15->text(), QStringLiteral("05"));
    QCOMPARE(form->Label17->text(), QStringLiteral(":"));
    QCOMPARE(form->Label16->text(), QStringLiteral("00"));
    QCOMPARE(form->Label3->text(), QStringLiteral("00"));
    QCOMPARE(form->Label6->text(), QStringLiteral("0"));  // a new player
    for (int slot = 1; slot <= 4; ++slot) {
      TPanel* panel = WordPanel(*form, slot);
      QVERIFY(panel->isVisible());
      QVERIFY(!panel->isEnabled());
      QVERIFY(!HintShown(panel));
      QCOMPARE(Hint(panel), QStringLiteral("Click to Solve"));
      QCOMPARE(panel->caption(), QString());
      QVERIFY(!ResultLabel(*form, slot)->isVisible());
      // The result labels' tags start at 0, read through the form's Tag lookup by object name.
      QCOMPARE(form->Tag(ResultLabel(*form, slot)->objectName().toStdString()), 0);
    }
    for (QWidget* hidden : {static_cast<QWidget*>(form->Label9), static_cast<QWidget*>(form->Panel7),
                            static_cast<QWidget*>(form->Label5), static_cast<QWidget*>(form->Label11),
                            static_cast<QWidget*>(form->Label14)}) {
      QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    }
    // Panel7 is hidden yet enabled with its hint on; of the panels only the word panels start
    // disabled.
    QVERIFY(form->Panel7->isEnabled());
    QVERIFY(HintShown(form->Panel7));
    QVERIFY(form->dsButton1->isEnabled());
    QVERIFY(HintShown(form->dsButton1));
    QCOMPARE(Hint(form->dsButton1), QStringLiteral("Click to begin round"));
    QCOMPARE(Hint(form->Image1), QStringLiteral("Help File"));
    QCOMPARE(Hint(form->Image2), QStringLiteral("Web Support Site"));
    QVERIFY(!form->ThreadedTimer1->enabled());
    QCOMPARE(form->ThreadedTimer1->interval(), 1000);
  }

  void exitHoldsTheFocus_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  // Enter and Space on the focused Exit button (BitBtn2) both close the window and, like Exit,
  // save progress with the first block.
  void exitHoldsTheFocus() {
    QFETCH(int, key);
    auto form = NewGame();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BitBtn2));
    // Of the window's elements only Exit and Game Play take the focus.
    QCOMPARE(form->BitBtn2->nextInFocusChain(), static_cast<QWidget*>(form->BitBtn3));
    // Every other child must be unfocusable, hidden or a label, so Tab moves only between the two
    // buttons.
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (w != form->BitBtn2 && w != form->BitBtn3) {
        QVERIFY2(w->focusPolicy() == Qt::NoFocus || !w->isVisible() ||
                     qobject_cast<QLabel*>(w) != nullptr,
                 qPrintable(w->objectName()));
      }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // The window may close only after the key event has returned, so this polls.
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(form->closing());
    QVERIFY(Lines(fixture_->progressFile()).contains("Scrangle=1"));
  }

  // Start fills slot n with the word "S(2n-1)": slot 3 shows S5; the panels become enabled, Start
  // is disabled and the timer runs.
  void startFillsTheRound() {
    auto form = NewGame();
    Click(form->dsButton1);
    for (int slot = 1; slot <= 4; ++slot) {
      TPanel* panel = WordPanel(*form, slot);
      QCOMPARE(panel->caption(), QStringLiteral("S%1").arg(2 * slot - 1));
      QVERIFY(panel->isEnabled());
      QVERIFY(HintShown(panel));
    }
    QVERIFY(!form->dsButton1->isEnabled());
    QVERIFY(!HintShown(form->dsButton1));
    QVERIFY(form->ThreadedTimer1->enabled());
    // A second click on the disabled Start does nothing.
    form->game().State().MinutesLeft = 3;
    Click(form->dsButton1);
    QCOMPARE(form->game().State().MinutesLeft, 3);
  }

  void clickOnDisabledPanelDoesNothing_data() {
    QTest::addColumn<int>("slot");
    for (int slot = 1; slot <= 4; ++slot) QTest::addRow("slot %d", slot) << slot;
  }
  // Before Start the panels are disabled: a zero-delay timer closes any modal widget that did
  // open, and the flag must stay false with the score unchanged.
  void clickOnDisabledPanelDoesNothing() {
    QFETCH(int, slot);
    auto form = NewGame();
    bool opened = false;
    // The single shot fires once the event loop runs, inside a modal loop or the qWait below, so
    // it catches a dialog that the click would open.
    QTimer::singleShot(0, [&] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        opened = true;
        m->close();
      }
    });
    Click(WordPanel(*form, slot));
    QTest::qWait(50);
    QVERIFY(!opened);
    QCOMPARE(form->Label3->text(), QStringLiteral("00"));
  }

  // From a score of 00, a right answer gives 25 and a wrong one -17; "w1 " with a trailing blank
  // is wrong, so the answer is not trimmed, and leaving without OK or Enter judges nothing and
  // keeps 00.
  void wordDialog_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");  // empty: nothing judged
    QTest::addColumn<QString>("score");
    QTest::newRow("right, OK, slot 1") << 1 << "w1" << "ok" << "CORRECT" << "25";
    QTest::newRow("right, Enter, slot 2") << 2 << "w3" << "enter" << "CORRECT" << "25";
    QTest::newRow("wrong, OK, slot 3") << 3 << "w1" << "ok" << "WRONG" << "-17";
    QTest::newRow("empty, OK, slot 4") << 4 << "" << "ok" << "WRONG" << "-17";
    QTest::newRow("blank-padded, slot 1") << 1 << "w1 " << "ok" << "WRONG" << "-17";
    QTest::newRow("Cancel") << 1 << "w1" << "cancel" << "" << "00";
    QTest::newRow("Esc") << 2 << "w3" << "esc" << "" << "00";
    QTest::newRow("close box") << 4 << "w7" << "closebox" << "" << "00";
  }
  void wordDialog() {
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, result);
    QFETCH(QString, score);
    auto form = NewGame();
    Click(form->dsButton1);

    QString seenCaption, seenTitle, seenEdit;
    QSize seenSize;
    bool editHadFocus = false;
    ModalScript script;
    // The step types the text once to see what the box shows, clears it, and then lets Answer type
    // it again and leave, so the shown text is read before the dialog closes.
    script.then(DialogName(slot), [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      seenCaption = dialog->Panel1->caption();
      seenTitle = dialog->windowTitle();
      seenSize = dialog->size();
      // The answer box must have the focus when the dialog opens.
      editHadFocus = dialog->focusWidget() == dialog->Edit1;
      QTest::keyClicks(dialog->Edit1, typed);
      seenEdit = dialog->Edit1->text();
      dialog->Edit1->clear();
      Answer(typed, how)(w);
    });
    Click(WordPanel(*form, slot));
    ExpectPlayed(script);

    QCOMPARE(seenCaption, QStringLiteral("S%1").arg(2 * slot - 1));
    QCOMPARE(seenTitle, QStringLiteral("Daily Scrangle"));
    QCOMPARE(seenSize, QSize(203, 152));
    QVERIFY(editHadFocus);
    // The box shows what was typed in capitals.
    QCOMPARE(seenEdit, typed.toUpper());
    QCOMPARE(form->Label3->text(), score);
    TLabel* label = ResultLabel(*form, slot);
    QCOMPARE(label->isVisible(), !result.isEmpty());
    if (!result.isEmpty()) QCOMPARE(label->text(), result);
    const bool solved = result == "CORRECT";
    // A solved panel is disabled and shows the answer in capitals; a wrong or abandoned one stays
    // enabled for another try.
    QCOMPARE(WordPanel(*form, slot)->isEnabled(), !solved);
    if (solved) QCOMPARE(WordPanel(*form, slot)->caption(), typed.toUpper());
    // The dialog is gone once it has closed.
    QTRY_COMPARE(form->findChildren<AnswerDialog*>().size(), 0);
  }

  void answerBoxTakesCapitals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "cat" << "CAT";
    QTest::newRow("mixed") << "a1-b c!" << "A1-B C!";
    // Latin-1 letters get their Latin-1 capitals.
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("é à ç ñ ö ø þ z") << QString::fromUtf8("É À Ç Ñ Ö Ø Þ Z");
    // No capital of their own in Latin-1: they stay as typed.
    QTest::newRow("sharp s, y diaeresis, micro") << QString::fromUtf8("ßÿµ") << QString::fromUtf8("ßÿµ");
    QTest::newRow("signs that are no letters") << QString::fromUtf8("÷×ª") << QString::fromUtf8("÷×ª");
    // A character outside Latin-1 still gets its capital if it has one: œ becomes Œ, while € has
    // none and stays.
    QTest::newRow("outside Latin-1") << QString::fromUtf8("€ œ") << QString::fromUtf8("€ Œ");
    QTest::newRow("long") << QString(40, 'q') << QString(40, 'Q');
  }
  // Builds the word dialog directly, over Panel3, with nullptr as its second argument and the
  // window as parent, and checks that key-by-key typing and insert give the same capitals.
  void answerBoxTakesCapitals() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto form = NewGame();
    TForm2 dialog(form->Panel3, nullptr, form.get());
    // Typed key by key, each character as the keyboard delivers it.
    for (QChar c : typed) QTest::sendKeyEvent(QTest::Click, dialog.Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(dialog.Edit1->text(), shown);
    dialog.Edit1->clear();
    dialog.Edit1->insert(typed);  // as a paste does
    QCOMPARE(dialog.Edit1->text(), shown);
  }

  // "answer 1" is the right bonus answer and turns the round's 100 into 250; "answer" is wrong and
  // leaves 0; the close box leaves 100 with the clock still running when the closing message
  // comes.
  void perfectRoundWithBonus_data() {
    QTest::addColumn<QString>("bonusTyped");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("closingMessage");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("clockRunning");
    QTest::newRow("right") << "answer 1" << "ok" << "A Perfect Score of 250!!!" << "250" << false;
    QTest::newRow("wrong") << "answer" << "ok" << "So close, yet so far away!" << "0" << false;
    QTest::newRow("close box") << "" << "closebox" << "So close, yet so far away!" << "100" << true;
  }
  // Three right answers raise the score by 25 each (25, 50, 75); the fourth brings it to 100 and
  // brings up the box with BonusMessage, while Panel7 is hidden, before the bonus items and Panel7
  // "L1" appear.
  void perfectRoundWithBonus() {
    QFETCH(QString, bonusTyped);
    QFETCH(QString, how);
    QFETCH(QString, closingMessage);
    QFETCH(QString, score);
    QFETCH(bool, clockRunning);
    auto form = NewGame();
    Click(form->dsButton1);
    for (int slot = 1; slot <= 3; ++slot) {
      ModalScript script;
      script.then(DialogName(slot), Answer(TypedAnswer(slot)));
      Click(WordPanel(*form, slot));
      ExpectPlayed(script);
      // Checks the running total after each answer: 25, then 50, then 75.
      QCOMPARE(form->Label3->text(), QString::number(25 * slot));
    }
    {
      bool panel7HiddenDuringMessage = false;
      ModalScript script;
      script.then("Form5", Answer(TypedAnswer(4)))
          .then("InformationBox", [&](QWidget* w) {
            // Read while the message box is open, before Panel7 is shown again.
            panel7HiddenDuringMessage = !form->Panel7->isVisible();
            Ok()(w);
          });
      Click(form->Panel6);
      ExpectPlayed(script);
      QCOMPARE(script.texts(), QStringList{BonusMessage});
      QVERIFY(panel7HiddenDuringMessage);
    }
    QCOMPARE(form->Label3->text(), QStringLiteral("100"));
    QVERIFY(form->Label9->isVisible());
    QVERIFY(form->Label11->isVisible());
    QVERIFY(form->Label14->isVisible());
    QCOMPARE(form->Label14->text(), QStringLiteral("Clue 1"));
    QVERIFY(form->Panel7->isVisible());
    QCOMPARE(form->Panel7->caption(), QStringLiteral("L1"));
    QVERIFY(form->ThreadedTimer1->enabled());

    QString labelAfterAnswer, panelAfterAnswer, scoreAfterAnswer;
    bool runningAfterAnswer = true;
    ModalScript script;
    // The bonus dialog (Form6) shows the bonus word, has no BitBtn2, is wider than the word
    // dialogs (292 wide against 203), and ignores Esc.
    script.then("Form6", [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      QCOMPARE(dialog->Panel1->caption(), QStringLiteral("L1"));
      QVERIFY(dialog->BitBtn2 == nullptr);
      QCOMPARE(dialog->size(), QSize(292, 152));
      // Esc does nothing in the bonus dialog.
      QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
      QVERIFY(dialog->isVisible());
      Answer(bonusTyped, how)(w);
    });
    // Captures the window while the closing message is open, before the play-again answer resets
    // it.
    script.then("InformationBox", [&](QWidget* w) {
      labelAfterAnswer = form->Label5->isVisible() ? form->Label5->text() : QString();
      panelAfterAnswer = form->Panel7->caption();
      scoreAfterAnswer = form->Label3->text();
      runningAfterAnswer = form->ThreadedTimer1->enabled();
      Ok()(w);
    });
    script.then("ConfirmationBox", Yes());
    Click(form->Panel7);
    ExpectPlayed(script);

    QCOMPARE(script.texts(),
             (QStringList{closingMessage, QStringLiteral("Would you like to play again?")}));
    QCOMPARE(scoreAfterAnswer, score);
    QCOMPARE(runningAfterAnswer, clockRunning);
    // Label5 shows CORRECT or WRONG only after OK; after the close box it stays hidden and is
    // captured as an empty string.
    if (how == "ok") {
      QCOMPARE(labelAfterAnswer, score == "250" ? QStringLiteral("CORRECT") : QStringLiteral("WRONG"));
      if (score == "250") QCOMPARE(panelAfterAnswer, QStringLiteral("Answer 1"));
    } else {
      QCOMPARE(labelAfterAnswer, QString());
    }
    // Between rounds on the next block.
    QCOMPARE(form->Label3->text(), QStringLiteral("00"));
    QCOMPARE(form->Label6->text(), score);
    QCOMPARE(form->game().State().DailyStart, 9);
    QVERIFY(form->dsButton1->isEnabled());
    QVERIFY(!HintShown(form->dsButton1));
    QVERIFY(!form->Panel7->isVisible());
    for (int slot = 1; slot <= 4; ++slot) {
      QVERIFY(WordPanel(*form, slot)->isEnabled());
      QCOMPARE(WordPanel(*form, slot)->caption(), QString());
      QVERIFY(!ResultLabel(*form, slot)->isVisible());
    }
    // Playing again writes no progress file.
    QVERIFY(!fixture_->progressExists());
  }

  // With a 2 ms interval the 05:00 clock runs out while the first word dialog is open; the script
  // expects the two time-out boxes before the Form2 step, and the answer given after Yes is still
  // judged, leaving CORRECT and 25, with the clock back at 05:00 and stopped.
  void timeOutOverOpenWordDialog() {
    auto form = NewGame();
    form->ThreadedTimer1->setInterval(2);
    Click(form->dsButton1);
    ModalScript script;
    script.then("InformationBox", Ok())
        .then("ConfirmationBox", Yes())
        .then("Form2", Answer(TypedAnswer(1)));
    Click(form->Panel3);
    ExpectPlayed(script);
    QCOMPARE(script.texts(), (QStringList{"Game Over! Sorry, you ran out of time!",
                                          "Would you like to try again?"}));
    QCOMPARE(form->Label18->text(), QStringLiteral("CORRECT"));
    QVERIFY(form->Label18->isVisible());
    QCOMPARE(form->Label3->text(), QStringLiteral("25"));
    QVERIFY(!form->ThreadedTimer1->enabled());
    QCOMPARE(form->Label15->text(), QStringLiteral("05"));
    QCOMPARE(form->Label16->text(), QStringLiteral("00"));
  }

  void timeOutNoEndsTheProgramOverNestedBoxes() {
    // Four right answers and a wrong one: the fourth right answer asks to
    // play again, and the time runs out while that question is open.
    auto form = NewGame();
    Click(form->dsButton1);
    {
      ModalScript script;
      // A wrong first try on slot 1 costs 17, which gives the 4 x 25 - 17 checked at the end.
      script.then("Form2", Answer(QStringLiteral("nope")));
      Click(form->Panel3);
      ExpectPlayed(script);
    }
    for (int slot = 1; slot <= 3; ++slot) {
      ModalScript script;
      script.then(DialogName(slot), Answer(TypedAnswer(slot)));
      Click(WordPanel(*form, slot));
      ExpectPlayed(script);
    }
    // Tracks the fourth word dialog, so the test can see it was destroyed by the end.
    QPointer<QWidget> dialog;
    ModalScript script;
    script.then("Form5", [&](QWidget* w) {
      dialog = w;
      // Three ticks to go, each quick once the current period is over.
      form->game().State().MinutesLeft = 0;
      form->game().State().SecondsLeft = 3;
      form->ThreadedTimer1->setInterval(20);
      Answer(TypedAnswer(4))(w);
    });
    script.then("ConfirmationBox", [](QWidget*) {});  // "play again?" stays open
    script.then("InformationBox", Ok());
    script.then("ConfirmationBox", No());  // "try again?": No ends the program
    Click(form->Panel6);
    ExpectPlayed(script);
    QCOMPARE(script.texts(),
             (QStringList{"Would you like to play again?", "Game Over! Sorry, you ran out of time!",
                          "Would you like to try again?"}));
    // After No the window is closing and hidden, no modal widget is left, and the word dialog has
    // been destroyed.
    QVERIFY(form->closing());
    QVERIFY(!form->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(dialog.isNull());
    // The block of the round that timed out, with its points (4 x 25 - 17).
    ExpectSaved(1, 1, 83);
    // Nothing the unwinding handlers did reached the closed window.
    QCOMPARE(form->Label3->text(), QStringLiteral("83"));
    QVERIFY(!form->ThreadedTimer1->enabled());
  }

  // Slot 1 is clicked twice: a wrong "x" leaves its panel enabled, then the right answer; the
  // script holds no bonus message step, and No to the play-again question after the fourth answer
  // closes the window.
  void playAgainNoEndsTheProgram() {
    auto form = NewGame();
    Click(form->dsButton1);
    for (int slot = 1; slot <= 4; ++slot) {
      ModalScript script;
      if (slot == 1) script.then("Form2", Answer(QStringLiteral("x")));
      script.then(DialogName(slot), Answer(TypedAnswer(slot)));
      if (slot == 4) script.then("ConfirmationBox", No());
      for (int click = 0; click < (slot == 1 ? 2 : 1); ++click) Click(WordPanel(*form, slot));
      ExpectPlayed(script);
    }
    QVERIFY(form->closing());
    QVERIFY(!form->isVisible());
    // Unlike a time-out, which saves the block that timed out, finishing the round saves the next
    // block, 9.
    QVERIFY(Lines(fixture_->progressFile()).contains("Scrangle=9"));
  }

  void exitWritesProgressCloseBoxDoesNot_data() {
    QTest::addColumn<bool>("viaExit");
    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
  }
  // Exit (BitBtn2) stops the timer and writes all three keys with the round's 25 points; the close
  // box also hides the window and stops the timer but writes no progress file.
  void exitWritesProgressCloseBoxDoesNot() {
    QFETCH(bool, viaExit);
    auto form = NewGame();
    Click(form->dsButton1);
    ModalScript script;
    script.then("Form2", Answer(TypedAnswer(1)));
    Click(form->Panel3);
    ExpectPlayed(script);
    if (viaExit) {
      form->BitBtn2->click();
    } else {
      form->close();
    }
    QVERIFY(!form->isVisible());
    QVERIFY(!form->ThreadedTimer1->enabled());
    QCOMPARE(fixture_->progressExists(), viaExit);
    if (viaExit) {
      ExpectSaved(1, 1, 25);
    }
  }

  void failedSaveIsReportedAndTheWindowStays() {
    // A folder put where the progress file should be once the game has
    // started (one there at start-up is reported then): the save cannot
    // succeed.
    auto form = NewGame();
    QVERIFY(QDir(fixture_->configDir()).mkdir(QStringLiteral("daradazev.ini")));
    ModalScript script;
    script.then("ErrorBox", [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QCOMPARE(box->windowTitle(), QStringLiteral("Daradazev"));
      QCOMPARE(box->icon(), QMessageBox::Critical);
      Ok()(w);
    });
    // With the save failing, Exit brings up a critical error box titled Daradazev, and the window
    // stays open and not closing.
    form->BitBtn2->click();
    ExpectPlayed(script);
    QCOMPARE(script.texts(), QStringList{"Unable to write to daradazev.ini."});
    QVERIFY(form->isVisible());
    QVERIFY(!form->closing());
  }

  // The creation steps in their order, seen on the real window: a stored
  // score shows only if the progress is loaded first, and it shows even when
  // the puzzles that come after it fail.
  void creationLoadsProgressFirst_data() {
    QTest::addColumn<bool>("puzzlesThere");
    QTest::newRow("puzzle files there") << true;
    QTest::newRow("daily file missing") << false;
  }
  // The progress file is written before the window is built; with the daily file removed, the
  // puzzle load reports "File not found." in an error box, yet the stored Overall of -34 is shown
  // and DailyStart 9 and BonusStart 4 are read.
  void creationLoadsProgressFirst() {
    QFETCH(bool, puzzlesThere);
    {
      QFile progress(fixture_->progressPath());
      QVERIFY(progress.open(QIODevice::WriteOnly));
      // The three keys in the [Config] section, with CRLF line ends.
      progress.write("[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=-34\r\n");
    }
    // A relative path, so the file is the one in the current directory.
    if (!puzzlesThere) QVERIFY(QFile::remove(QStringLiteral("daily_encrypt.dat")));
    ModalScript script;
    if (!puzzlesThere) script.then("ErrorBox", Ok());
    auto form = NewGame();
    ExpectPlayed(script);
    QCOMPARE(script.texts(), puzzlesThere ? QStringList() : QStringList{"File not found."});
    QCOMPARE(form->Label6->text(), QStringLiteral("-34"));
    QCOMPARE(form->game().State().DailyStart, 9);
    QCOMPARE(form->game().State().BonusStart, 4);
    // Start is only tried when the puzzles were loaded: slot 1 then shows S9, the stored block.
    if (puzzlesThere) {
      Click(form->dsButton1);
      QCOMPARE(form->Panel3->caption(), QStringLiteral("S9"));
    }
  }

  // Answers are compared as Latin-1 bytes. A character outside Latin-1 has
  // none, so it makes the answer wrong; it never stands in as a "?" that
  // an answer may hold.
  void charactersOutsideLatin1NeverMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("question mark itself") << "w?" << "CORRECT";
    QTest::newRow("euro sign") << QString::fromUtf8("w€") << "WRONG";
    QTest::newRow("Greek letter") << QString::fromUtf8("wα") << "WRONG";
    QTest::newRow("outside the first plane") << QString::fromUtf8("w\U0001F600") << "WRONG";
  }
  void charactersOutsideLatin1NeverMatch() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    {
      // Slot 1 of the first block has the answer "W?".
      QFile daily(QStringLiteral("daily_encrypt.dat"));
      QVERIFY(daily.open(QIODevice::WriteOnly | QIODevice::Truncate));
      for (int line = 1; line <= DailyLineCount; ++line) {
        const std::string coded = EnDeCrypt(line == 2 ? std::string("W?") : DailyPlain(line));
        daily.write(coded.data(), qsizetype(coded.size()));
        daily.write("\r\n");
      }
    }
    auto form = NewGame();
    Click(form->dsButton1);
    ModalScript script;
    script.then("Form2", [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      // Inserted as one piece, so even a character outside the first plane reaches the box whole.
      dialog->Edit1->insert(typed);
      dialog->BitBtn1->click();
    });
    Click(form->Panel3);
    ExpectPlayed(script);
    QCOMPARE(form->Label18->text(), result);
    // A right answer gives 25 and a wrong one -17 from the start of 00.
    QCOMPARE(form->Label3->text(), result == "CORRECT" ? QStringLiteral("25") : QStringLiteral("-17"));
  }

  // After a perfect round the bonus dialog is opened and left unanswered; with 0:02 left on a 20
  // ms tick the time-out box comes up with the bonus dialog as its parent, and No to trying again
  // ends the program.
  void timeOutOverOpenBonusDialogThenNo() {
    auto form = NewGame();
    Click(form->dsButton1);
    for (int slot = 1; slot <= 4; ++slot) {
      ModalScript script;
      script.then(DialogName(slot), Answer(TypedAnswer(slot)));
      if (slot == 4) script.then("InformationBox", Ok());
      Click(WordPanel(*form, slot));
      ExpectPlayed(script);
    }
    QVERIFY(form->Panel7->isVisible());
    QPointer<QWidget> bonusDialog;
    // A plain pointer keeps the address for the comparison after the QPointer has been nulled by
    // the dialog's destruction.
    const QWidget* bonusDialogSeen = nullptr;
    const QWidget* boxOwner = nullptr;
    ModalScript script;
    script.then("Form6", [&](QWidget* w) {
      bonusDialog = w;
      bonusDialogSeen = w;
      form->game().State().MinutesLeft = 0;
      form->game().State().SecondsLeft = 2;
      form->ThreadedTimer1->setInterval(20);
    });
    script.then("InformationBox", [&](QWidget* w) {
      boxOwner = w->parentWidget();
      Ok()(w);
    });
    script.then("ConfirmationBox", No());
    Click(form->Panel7);
    ExpectPlayed(script);
    // Whatever EndBonusRound would show never comes.
    QTest::qWait(200);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(script.texts(), (QStringList{"Game Over! Sorry, you ran out of time!",
                                          "Would you like to try again?"}));
    QVERIFY(boxOwner != nullptr && boxOwner == bonusDialogSeen);  // it came up over the dialog
    QVERIFY(bonusDialog.isNull());
    QVERIFY(form->closing());
    QVERIFY(!form->isVisible());
    // The block that timed out, with the round's 100 points.
    ExpectSaved(1, 1, 100);
  }

  void timeOutWithFailedSaveShowsTheErrorBox() {
    // A folder put where the progress file should be once the game has
    // started (one there at start-up is reported then): the save cannot
    // succeed.
    auto form = NewGame();
    QVERIFY(QDir(fixture_->configDir()).mkdir(QStringLiteral("daradazev.ini")));
    Click(form->dsButton1);
    {
      ModalScript script;
      script.then("Form2", Answer(TypedAnswer(1)));
      Click(form->Panel3);
      ExpectPlayed(script);
    }
    QString errorTitle;
    QMessageBox::Icon errorIcon = QMessageBox::NoIcon;
    ModalScript script;
    // No click starts this script: the clock runs out on its own, so the test waits up to 20 s for
    // the script to finish.
    script.then("InformationBox", Ok())
        .then("ConfirmationBox", No())
        .then("ErrorBox", [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          errorTitle = box->windowTitle();
          errorIcon = box->icon();
          Ok()(w);
        });
    form->game().State().MinutesLeft = 0;
    form->game().State().SecondsLeft = 2;
    form->ThreadedTimer1->setInterval(20);
    QVERIFY(QTest::qWaitFor([&] { return script.done(); }, 20000));
    ExpectPlayed(script);
    QCOMPARE(script.texts(), (QStringList{"Game Over! Sorry, you ran out of time!",
                                          "Would you like to try again?",
                                          "Unable to write to daradazev.ini."}));
    QCOMPARE(errorTitle, QStringLiteral("Daradazev"));
    QCOMPARE(errorIcon, QMessageBox::Critical);
    // The window stays, the clock stopped at 00:00, the round not reset, and
    // the round's place is kept: once the folder is out of the way, Exit
    // stores the block that timed out.
    QVERIFY(form->isVisible());
    QVERIFY(!form->closing());
    QVERIFY(!form->ThreadedTimer1->enabled());
    QCOMPARE(form->Label15->text(), QStringLiteral("00"));
    QCOMPARE(form->Label16->text(), QStringLiteral("00"));
    QCOMPARE(form->Label3->text(), QStringLiteral("25"));
    // Removing the folder lets the later Exit save succeed.
    QVERIFY(QDir(fixture_->configDir()).rmdir(QStringLiteral("daradazev.ini")));
    form->BitBtn2->click();
    QVERIFY(!form->isVisible());
    ExpectSaved(1, 1, 25);
  }

  // The Game Play window during a round: the clock goes on under it, Esc
  // does not close it, and a time-out comes up over it.
  void gamePlayWindowDuringRound_data() {
    QTest::addColumn<bool>("tryAgain");
    QTest::newRow("try again") << true;
    QTest::newRow("no") << false;
  }
  // Esc on Memo1 does not close the Game Play window (Form7); with a 20 ms tick and 0:30 left the
  // clock keeps counting, so the time-out box comes up with Form7 as its parent.
  void gamePlayWindowDuringRound() {
    QFETCH(bool, tryAgain);
    auto form = NewGame();
    Click(form->dsButton1);
    form->ThreadedTimer1->setInterval(20);
    QPointer<QWidget> gamePlay;
    const QWidget* gamePlaySeen = nullptr;
    bool openAfterEsc = false;
    const QWidget* boxOwner = nullptr;
    ModalScript script;
    script.then("Form7", [&](QWidget* w) {
      gamePlay = w;
      gamePlaySeen = w;
      QTest::keyClick(qobject_cast<TForm7*>(w)->Memo1, Qt::Key_Escape);
      openAfterEsc = w->isVisible();
      // The clock counts on under the open window; let it run out.
      form->game().State().MinutesLeft = 0;
      form->game().State().SecondsLeft = 30;
    });
    script.then("InformationBox", [&](QWidget* w) {
      boxOwner = w->parentWidget();
      Ok()(w);
    });
    script.then("ConfirmationBox", tryAgain ? Yes() : No());
    // After Yes the script expects Form7 again and closes it with its BitBtn1.
    if (tryAgain) {
      script.then("Form7", [](QWidget* w) { qobject_cast<TForm7*>(w)->BitBtn1->click(); });
    }
    Click(form->BitBtn3);
    ExpectPlayed(script);
    QVERIFY(openAfterEsc);
    QVERIFY(boxOwner != nullptr && boxOwner == gamePlaySeen);  // it came up over the window
    QVERIFY(gamePlay.isNull());  // destroyed once closed
    QCOMPARE(script.texts(), (QStringList{"Game Over! Sorry, you ran out of time!",
                                          "Would you like to try again?"}));
    QVERIFY(!form->ThreadedTimer1->enabled());
    // Trying again leaves a reset round: Start enabled, 05:00 on the clock and Panel3 blank; No
    // closes the window and saves the first block.
    if (tryAgain) {
      QVERIFY(form->isVisible());
      QVERIFY(form->dsButton1->isEnabled());
      QCOMPARE(form->Label15->text(), QStringLiteral("05"));
      QCOMPARE(form->Panel3->caption(), QString());
    } else {
      QVERIFY(form->closing());
      QVERIFY(!form->isVisible());
      QVERIFY(Lines(fixture_->progressFile()).contains("Scrangle=1"));
    }
  }

  // Opens the Game Play window twice before any round: each time its parent is the main form and
  // its Memo1 cursor starts at 0, even though the previous window's cursor was moved to the end,
  // and no window is left as a child afterwards.
  void gamePlayButtonOpensAFreshWindowEachTime() {
    auto form = NewGame();
    QList<QWidget*> owners;
    QList<bool> fresh;
    for (int round = 0; round < 2; ++round) {
      ModalScript script;
      script.then("Form7", [&](QWidget* w) {
        auto* window = qobject_cast<TForm7*>(w);
        owners << window->parentWidget();
        fresh << (window->Memo1->textCursor().position() == 0);
        window->Memo1->moveCursor(QTextCursor::End);
        window->close();
      });
      Click(form->BitBtn3);
      ExpectPlayed(script);
    }
    QCOMPARE(owners, (QList<QWidget*>{form.get(), form.get()}));
    QCOMPARE(fresh, (QList<bool>{true, true}));
    QVERIFY(form->findChildren<TForm7*>().isEmpty());
    // Opening the window leaves the score untouched.
    QCOMPARE(form->Label3->text(), QStringLiteral("00"));
  }

  // Points Application().HelpFile at a DARADAZEV.HLP in a temporary folder with one "== Playing"
  // topic; clicking Image1 during a round opens a help topics window that holds that one topic.
  void helpPictureOpensTheHelpTopics() {
    QTemporaryDir folder;
    const QString helpFile = folder.filePath(QStringLiteral("DARADAZEV.HLP"));
    {
      QFile file(helpFile);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("== Playing\nClick Start.\n");
    }
    Application().HelpFile = helpFile.toStdString();
    auto form = NewGame();
    Click(form->dsButton1);
    Click(form->Image1);
    HelpTopicsWindow* help = OpenHelpTopicsWindow();
    QVERIFY(help != nullptr);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->Document().topics.size(), 1);
    QCOMPARE(help->Document().topics.front().title, QStringLiteral("Playing"));
    // Not modal: the round goes on beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form->ThreadedTimer1->enabled());
    // After HELP_QUIT and clearing HelpFile, no help topics window is found, and later tests do
    // not see this file.
    Application().HelpCommand(HELP_QUIT, 0);
    Application().HelpFile.clear();
    QVERIFY(OpenHelpTopicsWindow() == nullptr);
  }

  void webPictureOpensTheSupportPage() {
    // A stand-in for the desktop's handler: it notes its argument and says
    // it has no tool for the address (exit 3).
    QTemporaryDir folder;
    const QString handler = folder.filePath(QStringLiteral("xdg-open"));
    const QString noted = folder.filePath(QStringLiteral("address"));
    {
      QFile script(handler);
      QVERIFY(script.open(QIODevice::WriteOnly));
      // The script writes its first argument, without a newline, to the noted file and exits with
      // 3.
      script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit 3\n").arg(noted).toUtf8());
    }
    QVERIFY(QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // With the folder first on PATH, this xdg-open is the one found.
    qputenv("PATH", folder.path().toLocal8Bit() + ":" + path);
    auto form = NewGame();
    QWidget* boxOwner = nullptr;
    QString boxTitle;
    ModalScript script;
    script.then("ErrorExploreWeb", [&](QWidget* w) {
      boxOwner = w->parentWidget();
      boxTitle = w->windowTitle();
      Ok()(w);
    });
    Click(form->Image2);
    // The box comes up only after the handler has run, so the test waits up to 20 s.
    QVERIFY(QTest::qWaitFor([&] { return script.done(); }, 20000));
    // PATH is restored before the checks, since a failing check returns from the test and would
    // skip this line.
    qputenv("PATH", path);
    ExpectPlayed(script);
    QFile address(noted);
    QVERIFY(address.open(QIODevice::ReadOnly));
    QCOMPARE(address.readAll(), QByteArray(build::WebSupportSite));
    // The handler's exit 3 leads to this text in a box titled Error ExploreWeb, owned by the main
    // window, and the round state is untouched.
    QCOMPARE(script.texts(), QStringList{"Error Nr: 31 in ShellExecute"});
    QCOMPARE(boxTitle, QStringLiteral("Error ExploreWeb"));
    QCOMPARE(boxOwner, static_cast<QWidget*>(form.get()));
    QVERIFY(form->dsButton1->isEnabled());
  }

  // With the daily file removed, the error box comes up during construction, when no visible
  // top-level Form1 exists yet; afterwards the window is shown with an overall of 0 and a blank
  // Panel3.
  void formCreateErrorShownBeforeTheWindow() {
    QFile::remove(QStringLiteral("daily_encrypt.dat"));
    // Starts true, so a box that never comes leaves it true and the check fails.
    bool mainWindowShown = true;
    ModalScript script;
    script.then("ErrorBox", [&](QWidget* w) {
      mainWindowShown = false;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "Form1" && top->isVisible()) mainWindowShown = true;
      }
      Ok()(w);
    });
    auto form = NewGame();
    ExpectPlayed(script);
    QCOMPARE(script.texts(), QStringList{"File not found."});
    QVERIFY(!mainWindowShown);
    QVERIFY(form->isVisible());
    // The creation steps ended at the puzzles; the score was shown before.
    QCOMPARE(form->Label6->text(), QStringLiteral("0"));
    QCOMPARE(form->Panel3->caption(), QString());
  }

  // A block that reaches the pack's spare lines (a progress file naming line
  // 1019): slot 4 shows an empty word and its answer line is empty too. No
  // text is right for it, an empty box least of all.
  void emptyAnswerLineIsNeverRight_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty box") << QString();
    QTest::newRow("a word") << QStringLiteral("w1025");
  }
  // Lines from 1025 on are written empty and the progress names block 1019, so slot 1 shows S1019
  // while slot 4 has an empty word; both an empty box and "w1025" are WRONG, costing 17 from the
  // score and the overall, and the panel stays enabled.
  void emptyAnswerLineIsNeverRight() {
    QFETCH(QString, typed);
    {
      QFile daily(QStringLiteral("daily_encrypt.dat"));
      QVERIFY(daily.open(QIODevice::WriteOnly | QIODevice::Truncate));
      for (int line = 1; line <= DailyLineCount; ++line) {
        // Every line from 1025 to DailyLineCount is written empty; the lines before keep their
        // puzzle text.
        const std::string coded = line >= 1025 ? std::string() : EnDeCrypt(DailyPlain(line));
        daily.write(coded.data(), qsizetype(coded.size()));
        daily.write("\r\n");
      }
      QFile progress(fixture_->progressPath());
      QVERIFY(progress.open(QIODevice::WriteOnly));
      progress.write("[Config]\r\nScrangle=1019\r\nBonus=1\r\nOverall=0\r\n");
    }
    auto form = NewGame();
    Click(form->dsButton1);
    QCOMPARE(form->Panel3->caption(), QStringLiteral("S1019"));
    QCOMPARE(form->Panel6->caption(), QString());
    ModalScript script;
    script.then(DialogName(4), Answer(typed));
    Click(form->Panel6);
    ExpectPlayed(script);
    QCOMPARE(form->Label21->text(), QStringLiteral("WRONG"));
    QCOMPARE(form->Label3->text(), QStringLiteral("-17"));
    QCOMPARE(form->Label6->text(), QStringLiteral("-17"));
    QVERIFY(form->Panel6->isEnabled());
  }

  // Two letters outside Latin-1 have their capital inside it: the answer box
  // turns dotless i into I and long s into S, and the game then judges them
  // as those capitals.
  void lettersWithALatin1Capital_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    QTest::newRow("dotless i") << QString::fromUtf8("wı") << "WI" << "CORRECT";
    QTest::newRow("long s") << QString::fromUtf8("wſ") << "WS" << "WRONG";
    QTest::newRow("both") << QString::fromUtf8("ıſ") << "IS" << "WRONG";
  }
  void lettersWithALatin1Capital() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    {
      // Slot 1 of the first block has the answer "WI".
      QFile daily(QStringLiteral("daily_encrypt.dat"));
      QVERIFY(daily.open(QIODevice::WriteOnly | QIODevice::Truncate));
      for (int line = 1; line <= DailyLineCount; ++line) {
        const std::string coded = EnDeCrypt(line == 2 ? std::string("WI") : DailyPlain(line));
        daily.write(coded.data(), qsizetype(coded.size()));
        daily.write("\r\n");
      }
    }
    auto form = NewGame();
    Click(form->dsButton1);
    QString seen;
    ModalScript script;
    script.then("Form2", [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      // Inserted at once, then read back to see how the box has capitalised it.
      dialog->Edit1->insert(typed);
      seen = dialog->Edit1->text();
      dialog->BitBtn1->click();
    });
    Click(form->Panel3);
    ExpectPlayed(script);
    QCOMPARE(seen, shown);
    // Dotless i gives WI, which matches; long s gives S, so WS and IS are judged wrong against WI.
    QCOMPARE(form->Label18->text(), result);
  }
};

DARADAZEV_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
