// SPDX-License-Identifier: GPL-3.0-or-later
// The Game Play window: its rules text to the character, its look and its
// behaviour as a modal window built afresh each time.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "platform/controls/bit_btn.h"
#include "test_main.h"
#include "windows/instructions.h"

using daradazev::TForm7;

namespace {

// Runs `step` on the modal window once it is up.
void OnceModal(std::function<void(TForm7*)> step) {
  // The timer has no parent and polls every 20 ms because ShowGamePlay blocks inside the window's
  // own event loop, so `step` can only run from a timeout that loop delivers; the timer deletes
  // itself after its one use.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, step] {
    // activeModalWidget() is null until the window's exec() has shown it, and qobject_cast gives
    // null for any other modal window, so polling goes on until a TForm7 is up.
    if (auto* form = qobject_cast<TForm7*>(QApplication::activeModalWidget())) {
      // Stopping before `step` runs keeps a later timeout from calling `step` a second time, for
      // example on a window opened by a later round.
      poll->stop();
      poll->deleteLater();
      step(form);
    }
  });
  poll->start(20);
}

}  // namespace

class TestGamePlay : public QObject {
  Q_OBJECT

 private slots:
  void memoLines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    const char* lines[] = {
        "",
        "Game Play",
        "=-=-=-=-=-=",
        "",
        "Daradazev:",
        "--------",
        "<Start Button> = Click to show the 4 scrangled words and begin the round.\t",
        "<4 Panels>     = Click any of the 4 Scrangled words to attempt to solve.",
        "<Exit Button>  = Quit without incurring a points penalty.",
        "",
        "Bonus Round:",
        "------------",
        "Only by successfully scoring 100 points per round can you advance",
        "to the 'Bonus Round'. Once at the Bonus Round you have two options:",
        "  1) Exit from the Main screen to quit without being penalized points.",
        "  2) Attempt to answer. ",
        "",
        "The Bonus Round will display scrangled letters (for one or more words),",
        "and a phrase with a clue to the answer.",
        "\t",
        "Scoring:",
        "--------",
        "Daradazev:",
        "\t 25 points for each correct answer",
        "\t-17 points for incorrect answers",
        "                *Note: you must score 100 pts to advance to the Bonus.",
        "",
        "Bonus Round:",
        "\t 150 points for a correct answer",
        "\t-100 points for an incorrect answer",
    };
    int number = 1;
    for (const char* text : lines) {
      QTest::addRow("line %d", number) << number << QString(text);
      ++number;
    }
  }
  void memoLines() {
    QFETCH(int, line);
    QFETCH(QString, text);
    TForm7 form;
    // The table holds 30 entries, so this count also catches extra or missing lines the per-line
    // checks would not.
    QCOMPARE(form.Memo1->document()->blockCount(), 30);
    QCOMPARE(form.Memo1->document()->findBlockByNumber(line - 1).text(), text);
  }

  void look() {
    TForm7 form;
    QCOMPARE(form.windowTitle(), QString("Game Play"));
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->size(), QSize(409, 281));
    QCOMPARE(form.BitBtn1->text(), QString("OK"));
    QCOMPARE(form.BitBtn1->glyphResource(), QString("ok.png"));
    QCOMPARE(form.BitBtn1->size(), QSize(75, 25));
    QVERIFY(form.BitBtn1->isDefault());
    QVERIFY(form.BitBtn1->font().bold());
    // A 427 x 339 client area inside a one-pixel border, fixed.
    QCOMPARE(form.minimumSize(), QSize(429, 341));
    QCOMPARE(form.maximumSize(), QSize(429, 341));
    // Comparing the offset between the two controls, memo at (8, 16) and button at (334, 304),
    // keeps the check independent of where the frame puts the client area.
    QCOMPARE(form.Memo1->pos() - form.BitBtn1->pos(), QPoint(8 - 334, 16 - 304));
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void textCannotBeChanged() {
    TForm7 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString before = form.Memo1->toPlainText();
    form.Memo1->setFocus();
    // Typing, Delete and Backspace on a read-only memo must leave the text as it was, while
    // selecting all still has to work.
    QTest::keyClicks(form.Memo1, "xyz");
    QTest::keyClick(form.Memo1, Qt::Key_Delete);
    QTest::keyClick(form.Memo1, Qt::Key_Backspace);
    QCOMPARE(form.Memo1->toPlainText(), before);
    form.Memo1->selectAll();
    QVERIFY(form.Memo1->textCursor().hasSelection());
  }

  void opensCentredWithFocusOnTheMemoAndEnterCloses() {
    QWidget owner;
    owner.resize(300, 200);
    owner.move(0, 0);
    owner.show();
    QPoint offCentre(1000, 1000);
    QWidget* focus = nullptr;
    QWidget* memo = nullptr;
    OnceModal([&](TForm7* form) {
      // A tolerance of 2 pixels is allowed below, for rounding when an odd size is centred.
      offCentre = form->geometry().center() - form->screen()->availableGeometry().center();
      focus = QApplication::focusWidget();
      memo = form->Memo1;
      QTest::keyClick(form->Memo1, Qt::Key_Return);  // the default button takes it
      // Closes the window only if Enter did not, so ShowGamePlay always returns.
      if (form->isVisible()) form->reject();         // never leave the test waiting
    });
    daradazev::ShowGamePlay(&owner);
    QVERIFY(memo != nullptr);
    QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 2, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(focus, memo);
    // Once ShowGamePlay returns, the global must be cleared again.
    QVERIFY(daradazev::Form7 == nullptr);
  }

  void enterPressesOk() {
    TForm7 form;
    // A zero-delay shot runs once exec() has started its loop; done(42) is a fallback whose result
    // differs from Accepted, so the comparison fails if Enter did not press OK.
    QTimer::singleShot(0, &form, [&form] {
      QTest::keyClick(form.Memo1, Qt::Key_Return);
      if (form.isVisible()) form.done(42);
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
  }

  void eachOpeningIsFreshAtLineOne() {
    QWidget owner;
    owner.show();
    QList<TForm7*> seen;
    QList<int> scroll, cursor;
    QList<bool> wasForm7;
    for (int round = 0; round < 2; ++round) {
      // Armed afresh before each opening, because each poll timer deletes itself after firing
      // once.
      OnceModal([&](TForm7* form) {
        seen << form;
        // While the window is open the global must point at that same window.
        wasForm7 << (daradazev::Form7 == form);
        scroll << form->Memo1->verticalScrollBar()->value();
        cursor << form->Memo1->textCursor().position();
        // Scroll away and leave through the close box.
        form->Memo1->moveCursor(QTextCursor::End);
        form->Memo1->verticalScrollBar()->setValue(form->Memo1->verticalScrollBar()->maximum());
        form->close();
      });
      daradazev::ShowGamePlay(&owner);
    }
    QCOMPARE(seen.size(), 2);
    QCOMPARE(wasForm7, (QList<bool>{true, true}));
    QCOMPARE(scroll, (QList<int>{0, 0}));
    QCOMPARE(cursor, (QList<int>{0, 0}));
    // No TForm7 remains as a child of the owner after both rounds.
    QVERIFY(owner.findChildren<TForm7*>().isEmpty());  // each was destroyed on closing
  }
};

DARADAZEV_TEST_MAIN(TestGamePlay)
#include "test_game_play.moc"
