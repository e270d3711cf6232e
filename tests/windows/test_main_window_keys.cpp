// SPDX-License-Identifier: GPL-3.0-or-later
// The game played by keys alone: every key goes in through the window
// system to whichever window has it, as a player's keyboard does.

#include <memory>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "platform/services/application.h"
#include "platform/services/threaded_timer.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/main_form.h"
#include "windows/main_form_news.h"
#include "windows/spoken_notice.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

// A key as the window system delivers it to `w`'s window.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w->window()->windowHandle(), key, modifiers);
}
void Type(QWidget* w, const QString& text) {
  for (QChar c : text) QTest::keyClick(w->window()->windowHandle(), c.toLatin1());
}

TPanel* WordPanel(TForm1& form, int slot) {
  return std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1];
}

Qt::Key DigitKey(int digit) { return Qt::Key(Qt::Key_0 + digit); }

// The top-level windows that are open now, by name.
QStringList OpenWindows() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) names << w->objectName();
  }
  names.sort();
  return names;
}

// Should a key open a modal window, it is noted in `opened` and closed
// again from the event loop, so that the key's own call comes back.
void CloseAnyModalSoon(bool& opened) {
  QTimer::singleShot(0, [&opened] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      opened = true;
      m->close();
    }
  });
}

}  // namespace

class MainWindowKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;

  std::unique_ptr<TForm1> NewGame() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
  }
  static void ExpectPlayed(const ModalScript& script) {
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
  }
  // Opens word slot `slot`'s answer window by its panel, types `typed` and
  // presses OK; `box`, when named, is the box that follows the answer (the
  // last word's), answered by `reply`.
  static void Answer(TForm1& form, int slot, const QString& typed, const QString& box = QString(),
                     const ModalScript::Action& reply = {}) {
    ModalScript script;
    script.then(QStringLiteral("Form%1").arg(slot + 1), [typed](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      dialog->Edit1->setText(typed);
      dialog->BitBtn1->click();
    });
    if (!box.isEmpty()) script.then(box, reply);
    WordPanel(form, slot)->click();
    ExpectPlayed(script);
  }
  // Answers the four words right through the panels' clicks, up to the
  // bonus round's message, which is left to the caller's script.
  static void SolveFourWords(TForm1& form) {
    for (int slot = 1; slot <= 3; ++slot) Answer(form, slot, TypedAnswer(slot));
    Answer(form, 4, TypedAnswer(4), "InformationBox", Ok());
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  void f2StartsTheRoundAndLeavesTheFocus() {
    auto form = NewGame();
    QVERIFY(form);
    Press(form.get(), Qt::Key_F2);
    QVERIFY(!form->dsButton1->isEnabled());
    QCOMPARE(form->Panel3->caption(), QStringLiteral("S1"));
    QVERIFY(form->ThreadedTimer1->enabled());
    // Exit keeps the focus, so Enter and Space still press it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BitBtn2));
    // Start is disabled now: F2 does nothing, the clock is not reset.
    form->game().State().MinutesLeft = 3;
    Press(form.get(), Qt::Key_F2);
    QCOMPARE(form->game().State().MinutesLeft, 3);
  }

  void digitsOpenTheirWordDialog_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("modifiers");
    for (int slot = 1; slot <= 4; ++slot) {
      QTest::addRow("%d main row", slot) << slot << int(Qt::NoModifier);
      QTest::addRow("%d keypad", slot) << slot << int(Qt::KeypadModifier);
      // AZERTY keyboards give the top row's digits with Shift.
      QTest::addRow("%d shifted", slot) << slot << int(Qt::ShiftModifier);
    }
  }
  void digitsOpenTheirWordDialog() {
    QFETCH(int, slot);
    QFETCH(int, modifiers);
    auto form = NewGame();
    QVERIFY(form);
    // Disabled before Start: nothing opens, nothing is scored.
    bool opened = false;
    CloseAnyModalSoon(opened);
    Press(form.get(), DigitKey(slot), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(50);
    QVERIFY(!opened);

    Press(form.get(), Qt::Key_F2);
    QString shown;
    ModalScript script;
    script.then(QStringLiteral("Form%1").arg(slot + 1), [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      shown = dialog->Panel1->caption();
      // A digit typed in the dialog is an answer's character, not a key of
      // the main window.
      Type(dialog->Edit1, QStringLiteral("x%1").arg(slot % 4 + 1));
      Press(dialog->Edit1, Qt::Key_Return);
    });
    Press(form.get(), DigitKey(slot), Qt::KeyboardModifiers(modifiers));
    ExpectPlayed(script);
    QCOMPARE(shown, QStringLiteral("S%1").arg(2 * slot - 1));
    QCOMPARE(form->Label3->text(), QStringLiteral("-17"));
    QVERIFY(WordPanel(*form, slot)->isEnabled());
  }

  void fiveOpensTheBonusOnlyWhenShown_data() {
    QTest::addColumn<bool>("keypad");
    QTest::newRow("main row") << false;
    QTest::newRow("keypad") << true;
  }
  void fiveOpensTheBonusOnlyWhenShown() {
    QFETCH(bool, keypad);
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    auto form = NewGame();
    QVERIFY(form);
    Press(form.get(), Qt::Key_F2);
    // Panel7 is enabled but hidden until the bonus round.
    bool opened = false;
    CloseAnyModalSoon(opened);
    Press(form.get(), Qt::Key_5, modifiers);
    QTest::qWait(50);
    QVERIFY(!opened);

    SolveFourWords(*form);
    QVERIFY(form->Panel7->isVisible());
    // The window that had the keys before the dialogs has them again.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ModalScript script;
    script.then("Form6", CloseBox()).then("InformationBox", Ok()).then("ConfirmationBox", Yes());
    Press(form.get(), Qt::Key_5, modifiers);
    ExpectPlayed(script);
    QCOMPARE(script.texts(),
             (QStringList{"So close, yet so far away!", "Would you like to play again?"}));
  }

  void f1OpensTheHelpTopics() {
    QFile help(fixture_->puzzleDir() + "/DARADAZEV.HLP");
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("== Keys\nF2 starts a round.\n");
    help.close();
    const std::string oldHelpFile = Application().HelpFile;
    Application().HelpFile = help.fileName().toStdString();
    auto form = NewGame();
    QVERIFY(form);
    QVERIFY(!OpenWindows().contains("HelpTopics"));
    Press(form.get(), Qt::Key_F1);
    const bool opened = OpenWindows().contains("HelpTopics");
    Application().HelpCommand(HELP_QUIT, 0);
    Application().HelpFile = oldHelpFile;
    QVERIFY(opened);
  }

  // F3 tells the time the game counts (not the labels, which a reset
  // rewrites before the next tick) and the scores; F4 the last news again.
  // Both work in an answer window too, and type nothing there.
  void timeKeyTellsTheGamesTime_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("told");
    QTest::newRow("before Start")
        << "before" << "Time Left: 05:00. Your Score: 0. Overall Score: 0.";
    QTest::newRow("in a round") << "round" << "Time Left: 04:57. Your Score: 25. Overall Score: 25.";
    QTest::newRow("in an answer window")
        << "dialog" << "Time Left: 04:57. Your Score: 25. Overall Score: 25.";
    QTest::newRow("in the bonus window")
        << "bonus" << "Time Left: 04:57. Your Score: 100. Overall Score: 100.";
    // The rules keep the clock running after a play-again; the screen
    // shows 05:00 until the next tick.
    QTest::newRow("between rounds, the clock running")
        << "between"
        << "The clock is still running: 04:57 left. F2 starts a round. Your Score: 0. "
           "Overall Score: 83.";
    QTest::newRow("Start while the clock runs")
        << "restart" << "Time Left: 05:00. Your Score: 0. Overall Score: 83.";
    QTest::newRow("after a time-out and try again")
        << "timeout" << "Time Left: 05:00. Your Score: 0. Overall Score: 25.";
  }
  void timeKeyTellsTheGamesTime() {
    QFETCH(QString, when);
    QFETCH(QString, told);
    auto form = NewGame();
    QVERIFY(form);
    form->ThreadedTimer1->setInterval(3600 * 1000);  // the test gives the ticks
    QStringList spoken;
    connect(form->news()->notice(), &SpokenNotice::announced, this,
            [&](const QString& text) { spoken << text; });
    QWidget* keysTo = form.get();
    QString typedThere;
    if (when != "before") {
      Press(form.get(), Qt::Key_F2);
      for (int tick = 0; tick < 3; ++tick) form->ThreadedTimer1Timer();
      Answer(*form, 1, TypedAnswer(1));
    }
    if (when == "between" || when == "restart") {
      Answer(*form, 2, "nothing");
      Answer(*form, 2, TypedAnswer(2));
      Answer(*form, 3, TypedAnswer(3));
      Answer(*form, 4, TypedAnswer(4), "ConfirmationBox", Yes());
      QCOMPARE(form->Label15->text(), QStringLiteral("05"));  // what the screen shows
      QVERIFY(form->ThreadedTimer1->enabled());
      if (when == "restart") Press(form.get(), Qt::Key_F2);
    }
    if (when == "timeout") {
      form->game().State().MinutesLeft = 0;
      form->game().State().SecondsLeft = 1;
      ModalScript script;
      script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
      form->ThreadedTimer1Timer();
      ExpectPlayed(script);
    }
    const int before = spoken.size();
    QString repeated;
    if (when == "dialog" || when == "bonus") {
      if (when == "bonus") {
        Answer(*form, 2, TypedAnswer(2));
        Answer(*form, 3, TypedAnswer(3));
        Answer(*form, 4, TypedAnswer(4), "InformationBox", Ok());
        // The bonus message stopped the clock; it runs again from 04:57.
      }
      const int inWindow = spoken.size();
      ModalScript script;
      const QString lastNews = spoken.value(inWindow - 1);
      script.then(when == "bonus" ? "Form6" : "Form3", [&](QWidget* w) {
        auto* dialog = qobject_cast<AnswerDialog*>(w);
        Type(dialog->Edit1, "a");
        Press(dialog->Edit1, Qt::Key_F3);
        Press(dialog->Edit1, Qt::Key_F4);
        typedThere = dialog->Edit1->text();
        if (spoken.size() == inWindow + 2) repeated = spoken.last();
        dialog->close();
      });
      // Closed without an answer, the bonus round ends with its message.
      if (when == "bonus") script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
      (when == "bonus" ? static_cast<TPanel*>(form->Panel7) : form->Panel4)->click();
      ExpectPlayed(script);
      QCOMPARE(typedThere, QStringLiteral("A"));
      QCOMPARE(spoken.value(inWindow), told);
      QCOMPARE(repeated, lastNews);
      return;
    }
    Press(keysTo, Qt::Key_F3);
    QCOMPARE(spoken.size(), before + 1);
    QCOMPARE(spoken.last(), told);
    // F4: the last news, not the time report.
    Press(keysTo, Qt::Key_F4);
    QCOMPARE(spoken.size(), before + 2);
    if (before > 0) QCOMPARE(spoken.last(), spoken.at(before - 1));
    // Held down, neither repeats.
    QTest::keyPress(form->windowHandle(), Qt::Key_F3);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form->BitBtn2, &repeat);
    QTest::keyRelease(form->windowHandle(), Qt::Key_F3);
    QCOMPARE(spoken.size(), before + 3);
  }

  // Warnings before the time runs out, for screen readers only: the screen
  // shows nothing but the clock's own count.
  void clockWarnsBeforeTimeRunsOut_data() {
    QTest::addColumn<int>("from");  // seconds left before the tick
    QTest::addColumn<QString>("told");
    QTest::newRow("one minute") << 61 << "One minute left.";
    QTest::newRow("ten seconds") << 11 << "Ten seconds left.";
    QTest::newRow("any other second") << 45 << "";
    QTest::newRow("the last second") << 1 << "";
  }
  void clockWarnsBeforeTimeRunsOut() {
    QFETCH(int, from);
    QFETCH(QString, told);
    auto form = NewGame();
    QVERIFY(form);
    form->ThreadedTimer1->setInterval(3600 * 1000);  // the test gives the ticks
    QStringList spoken;
    connect(form->news()->notice(), &SpokenNotice::announced, this,
            [&](const QString& text) { spoken << text; });
    Press(form.get(), Qt::Key_F2);
    form->game().State().MinutesLeft = from / 60;
    form->game().State().SecondsLeft = from % 60;
    form->news()->Compose();  // the news has seen the clock at `from`
    spoken.clear();
    ModalScript script;
    if (from == 1) script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
    form->ThreadedTimer1Timer();
    ExpectPlayed(script);
    QStringList warnings;
    for (const QString& said : spoken) {
      if (said.contains(QLatin1String("left."))) warnings << said;
    }
    QCOMPARE(warnings, told.isEmpty() ? QStringList{} : QStringList{told});
    if (from == 1) return;
    // The screen shows the count, as at any tick.
    QCOMPARE(form->Label15->text() + ":" + form->Label16->text(),
             QStringLiteral("%1:%2")
                 .arg((from - 1) / 60, 2, 10, QLatin1Char('0'))
                 .arg((from - 1) % 60, 2, 10, QLatin1Char('0')));
  }

  void modifiedKeysAreNotTheGames() {
    auto form = NewGame();
    QVERIFY(form);
    Press(form.get(), Qt::Key_F2, Qt::ControlModifier);
    Press(form.get(), Qt::Key_F2, Qt::AltModifier);
    // Shift is taken for the digits only.
    Press(form.get(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(form->dsButton1->isEnabled());
    Press(form.get(), Qt::Key_F2);
    bool opened = false;
    CloseAnyModalSoon(opened);
    Press(form.get(), Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(50);
    QVERIFY(!opened);
  }

  // While a dialog or box is open, the main window takes no key: neither
  // sent to the main window (it is blocked), nor through the open window.
  void nothingReachesTheMainWindowUnderAModalWindow_data() {
    QTest::addColumn<QString>("modal");
    QTest::newRow("Game Play window") << "Form7";
    QTest::newRow("word dialog") << "Form2";
    QTest::newRow("bonus message box") << "InformationBox";
  }
  void nothingReachesTheMainWindowUnderAModalWindow() {
    QFETCH(QString, modal);
    auto form = NewGame();
    QVERIFY(form);
    if (modal != "Form7") Press(form.get(), Qt::Key_F2);
    const auto stateOf = [&] {
      return QStringList{form->dsButton1->isEnabled() ? "start enabled" : "start disabled",
                         form->Label3->text(), form->Panel3->caption(),
                         QString::number(form->game().State().MinutesLeft)};
    };
    QStringList before, during;
    QStringList openedOver;
    const auto tryKeys = [&](QWidget* w) {
      before = stateOf();
      form->game().State().MinutesLeft = 2;  // F2 would set it back to 5
      before = stateOf();
      for (QWidget* target : {static_cast<QWidget*>(form.get()), w}) {
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_F1}) {
          QTimer::singleShot(0, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (top != nullptr && top != w) {
              openedOver << top->objectName();
              top->close();
            }
          });
          Press(target, key);
          QTest::qWait(20);
        }
      }
      during = stateOf();
    };
    ModalScript script;
    if (modal == "Form7") {
      script.then("Form7", [&](QWidget* w) {
        tryKeys(w);
        w->close();
      });
      form->BitBtn3->click();
    } else if (modal == "Form2") {
      script.then("Form2", [&](QWidget* w) {
        tryKeys(w);
        auto* dialog = qobject_cast<AnswerDialog*>(w);
        QCOMPARE(dialog->Edit1->text(), QStringLiteral("125"));  // the digits are typed
        dialog->reject();
      });
      form->Panel3->click();
    } else {
      for (int slot = 1; slot <= 3; ++slot) {
        ModalScript answer;
        answer.then(QStringLiteral("Form%1").arg(slot + 1), [slot](QWidget* w) {
          auto* dialog = qobject_cast<AnswerDialog*>(w);
          dialog->Edit1->setText(TypedAnswer(slot));
          dialog->BitBtn1->click();
        });
        WordPanel(*form, slot)->click();
        ExpectPlayed(answer);
      }
      script.then("Form5", [](QWidget* w) {
        auto* dialog = qobject_cast<AnswerDialog*>(w);
        dialog->Edit1->setText(TypedAnswer(4));
        dialog->BitBtn1->click();
      });
      script.then("InformationBox", [&](QWidget* w) {
        // Over the still open word dialog; Enter would answer the box.
        tryKeys(w);
        Ok()(w);
      });
      form->Panel6->click();
    }
    ExpectPlayed(script);
    QVERIFY2(openedOver.isEmpty(), qPrintable(openedOver.join(", ")));
    QCOMPARE(during, before);
    QVERIFY(!OpenWindows().contains("HelpTopics"));
  }

  // A perfect round with its bonus, from Start to the last No, on the
  // keyboard alone.
  void perfectRoundByKeysAlone() {
    auto form = NewGame();
    QVERIFY(form);
    Press(form.get(), Qt::Key_F2);
    for (int slot = 1; slot <= 4; ++slot) {
      ModalScript script;
      script.then(QStringLiteral("Form%1").arg(slot + 1), [slot](QWidget* w) {
        // The window system activates the dialog a moment after it shows; the
        // keys go to the answer box from then on.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  static_cast<QWidget*>(qobject_cast<AnswerDialog*>(w)->Edit1), 10000);
        Type(w, TypedAnswer(slot));
        Press(w, Qt::Key_Return);
      });
      // The bonus round's message: Enter is its OK.
      if (slot == 4) script.then("InformationBox", [](QWidget* w) { Press(w, Qt::Key_Return); });
      Press(form.get(), DigitKey(slot), slot % 2 == 0 ? Qt::KeypadModifier : Qt::NoModifier);
      ExpectPlayed(script);
      QCOMPARE(form->Label3->text(), QString::number(25 * slot));
    }
    QVERIFY(form->Panel7->isVisible());
    ModalScript script;
    script.then("Form6", [](QWidget* w) {
      Type(w, QStringLiteral("answer 1"));
      Press(w, Qt::Key_Return);
    });
    script.then("InformationBox", [](QWidget* w) { Press(w, Qt::Key_Return); });
    // Esc is the confirmation's No.
    script.then("ConfirmationBox", [](QWidget* w) { Press(w, Qt::Key_Escape); });
    Press(form.get(), Qt::Key_5);
    ExpectPlayed(script);
    QCOMPARE(script.texts(),
             (QStringList{"A Perfect Score of 250!!!", "Would you like to play again?"}));
    QVERIFY(form->closing());
    QVERIFY(!form->isVisible());
    const QByteArray saved = fixture_->progressFile();
    QVERIFY2(saved.contains("Scrangle=9"), saved.constData());
    QVERIFY2(saved.contains("Bonus=4"), saved.constData());
    QVERIFY2(saved.contains("Overall=250"), saved.constData());
  }
};

DARADAZEV_TEST_MAIN(MainWindowKeysTest)
#include "test_main_window_keys.moc"
