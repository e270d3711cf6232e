// SPDX-License-Identifier: GPL-3.0-or-later
// The bonus round: its opening, the bonus answer, and the end of the round
// whatever closed the bonus dialog.
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

#include "rig.h"
#include "test_main.h"

using daradazev::test::Answer;
using daradazev::test::Rig;

namespace {

// The int32 limits of the scores, used to push the overall score against its ends.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The bonus welcome text exactly as the screen records it, line breaks included.
const char* const BonusWelcome =
    "Congratulations! You now get a chance at the Bonus Round.\r\n"
    "You will have the remaining time left on the timer to complete the "
    "Bonus.\r\n"
    "The Bonus scrangle will be shown and the timer will start once you "
    "click OK.";

}  // namespace

class BonusTest : public QObject {
  Q_OBJECT

 private slots:
  void outcome_data();
  void outcome();
  void openingSteps();
  void lastBonusBlock();
  void bonusStartOffTheGrid();
  void emptyStoredAnswerMatchesNothing_data();
  void emptyStoredAnswerMatchesNothing();
  void scoreSaturates_data();
  void scoreSaturates();
  void timeOutOverBonusDialog();
  void timeOutDuringClosingMessage();
};

// After a perfect round of 100, a right bonus adds 150 (making 250) and a wrong one takes 100
// (making 0); the stored answer is matched without regard to case, but the typed text is taken
// with its blanks as they are.
void BonusTest::outcome_data() {
  QTest::addColumn<bool>("answered");
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QString>("score");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("clockRunning");
  QTest::addColumn<QString>("panel7");

  QTest::newRow("right, in capitals")
      << true << QByteArray("BIG CAT 3") << "CORRECT" << "250"
      << "A Perfect Score of 250!!!" << false << "Big Cat 3";
  QTest::newRow("right, in lower case")
      << true << QByteArray("big cat 3") << "CORRECT" << "250"
      << "A Perfect Score of 250!!!" << false << "Big Cat 3";
  QTest::newRow("wrong") << true << QByteArray("BIG DOG 3") << "WRONG" << "0"
                         << "So close, yet so far away!" << false
                         << "LETTERS 1";
  // The typed text is not trimmed, though the stored answer is, so one trailing blank makes the
  // answer wrong.
  QTest::newRow("blank typed at the end")
      << true << QByteArray("BIG CAT 3 ") << "WRONG" << "0"
      << "So close, yet so far away!" << false << "LETTERS 1";
  QTest::newRow("blank inside missing")
      << true << QByteArray("BIGCAT 3") << "WRONG" << "0"
      << "So close, yet so far away!" << false << "LETTERS 1";
  QTest::newRow("empty") << true << QByteArray() << "WRONG" << "0"
                         << "So close, yet so far away!" << false
                         << "LETTERS 1";
  // AnswerBonus is never called here: there is no verdict, the 100 stays, and the clock keeps
  // running.
  QTest::newRow("dialog closed without OK")
      << false << QByteArray() << "" << "100" << "So close, yet so far away!"
      << true << "LETTERS 1";
}

void BonusTest::outcome() {
  QFETCH(bool, answered);
  QFETCH(QByteArray, typed);
  QFETCH(QString, result);
  QFETCH(QString, score);
  QFETCH(QString, message);
  QFETCH(bool, clockRunning);
  QFETCH(QString, panel7);

  Rig rig;
  rig.PlayPerfectRound();
  QVERIFY(rig.screen.clockRunning);
  // Rows with answered set to false model the bonus dialog closed without OK.
  if (answered) rig.game.AnswerBonus(typed.toStdString());

  QCOMPARE(Q(rig.Caption("Label5")), result);
  QCOMPARE(rig.Visible("Label5"), answered);
  QCOMPARE(Q(rig.Caption("Label3")), score);
  QCOMPARE(Q(rig.Caption("Label6")), score);  // the overall score began at 0
  QCOMPARE(Q(rig.Caption("Panel7")), panel7);
  // Panel7 is disabled only after a right answer, which also replaces the letters with the stored
  // answer.
  QCOMPARE(rig.Enabled("Panel7"), result != "CORRECT");
  QCOMPARE(rig.screen.clockRunning, clockRunning);
  if (answered) {
    // The second search starts at Label5's show, so the round score on Label3 must be recorded
    // before the overall score that is written after the verdict appears.
    QVERIFY(rig.screen.IndexOf("caption Label3=" + score.toStdString()) <
            rig.screen.IndexOf("caption Label6=" + score.toStdString(),
                               rig.screen.IndexOf("show Label5")));
  }

  // Cleared so that the comparison below holds only what EndBonusRound shows.
  rig.screen.events.clear();
  rig.screen.boxes.clear();
  // An answer whose first field is false is taken as Yes to the play-again question.
  rig.screen.answers.push_back(Answer{false, {}});
  rig.game.EndBonusRound();
  QCOMPARE(rig.screen.boxes,
           (std::vector<std::string>{"message " + message.toStdString(),
                                     "confirm Would you like to play again?"}));
  // Yes: the next block, between rounds; the clock as the bonus left it.
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);
  QCOMPARE(Q(rig.Caption("Label3")), "00");
  QVERIFY(!rig.Visible("Panel7"));
  QCOMPARE(rig.screen.clockRunning, clockRunning);
  QCOMPARE(rig.store.attempts.size(), size_t{0});
}

void BonusTest::openingSteps() {
  Rig rig;
  rig.state().BonusStart = 7;
  rig.SetBonus(7, " ab  c ");  // shown as stored, blanks and all
  rig.game.StartRound();
  for (int k = 1; k <= 3; ++k) rig.AnswerRight(k);
  rig.screen.events.clear();

  bool checkedWhileOpen = false;
  // The callback runs while the welcome message is open, after the fourth answer.
  rig.screen.whileMessageOpen.push_back([&] {
    // The letters stay hidden until the message is closed; the clue shows.
    QVERIFY(!rig.screen.clockRunning);
    QVERIFY(!rig.Visible("Panel7"));
    QVERIFY(rig.Visible("Label14"));
    QCOMPARE(Q(rig.Caption("Label14")), "Clue 8");
    // The clock is stopped, so the rig refuses the tick.
    QVERIFY(!rig.Tick());
    checkedWhileOpen = true;
  });
  rig.AnswerRight(4);
  QVERIFY(checkedWhileOpen);

  QCOMPARE(Q(rig.Caption("Panel7")), " ab  c ");
  QVERIFY(rig.Visible("Panel7"));
  QVERIFY(rig.Visible("Label9"));
  QVERIFY(rig.Visible("Label11"));
  QVERIFY(rig.screen.clockRunning);
  QCOMPARE(rig.screen.boxes,
           (std::vector<std::string>{std::string("message ") + BonusWelcome}));

  const auto& s = rig.screen;
  // The opening order is: clock stop after Label11 shows, then the letters and clue captions, the
  // clue shown, the message, the letters shown, and the clock start as the very last step.
  const int stop = s.IndexOf("clock stop");
  const int letters = s.IndexOf("caption Panel7= ab  c ");
  const int clue = s.IndexOf("caption Label14=Clue 8");
  const int showClue = s.IndexOf("show Label14");
  const int message = s.IndexOf(std::string("message ") + BonusWelcome);
  const int showLetters = s.IndexOf("show Panel7");
  const int start = s.IndexOf("clock start");
  QVERIFY(stop > s.IndexOf("show Label11"));
  QVERIFY(stop < letters);
  QVERIFY(letters < clue);
  QVERIFY(clue < showClue);
  QVERIFY(showClue < message);
  QVERIFY(message < showLetters);
  QVERIFY(showLetters < start);
  QCOMPARE(start, int(s.events.size()) - 1);
}

void BonusTest::lastBonusBlock() {
  Rig rig;
  rig.state().BonusStart = 202;
  rig.SetBonus(204, "  Mixed Case, Answer!\t ");
  rig.PlayPerfectRound();
  QCOMPARE(Q(rig.Caption("Panel7")), "LETTERS 202");
  QCOMPARE(Q(rig.Caption("Label14")), "Clue 203");

  rig.game.AnswerBonus("MIXED CASE, ANSWER!");
  QCOMPARE(Q(rig.Caption("Label5")), "CORRECT");
  // The panel shows the stored answer trimmed of its blanks and tab.
  QCOMPARE(Q(rig.Caption("Panel7")), "Mixed Case, Answer!");
  QCOMPARE(rig.state().RoundScore, 250);

  // An answer whose first field is true means No: the game saves and closes, with the daily start
  // moving from 1 to 9 and the bonus start wrapping from 202 to 1.
  rig.screen.answers.push_back(Answer{true, {}});
  rig.game.EndBonusRound();
  QVERIFY(rig.screen.closed);
  QCOMPARE(rig.store.file, (daradazev::Progress{9, 1, 250}));
}

// The rules take the bonus start line they are given (loading a progress
// file moves one between blocks back to its block's start): the three
// lines from there on, whatever they hold.
void BonusTest::bonusStartOffTheGrid() {
  Rig rig;
  rig.state().BonusStart = 2;
  rig.PlayPerfectRound();
  QCOMPARE(Q(rig.Caption("Panel7")), "Clue 2");
  QCOMPARE(Q(rig.Caption("Label14")), "Big Cat 3");

  rig.game.AnswerBonus("letters 4");
  QCOMPARE(Q(rig.Caption("Label5")), "CORRECT");
  QCOMPARE(Q(rig.Caption("Panel7")), "LETTERS 4");

  rig.screen.answers.push_back(Answer{true, {}});
  rig.game.EndBonusRound();
  QCOMPARE(rig.store.file, (daradazev::Progress{9, 5, 250}));
}

// A spare or missing bonus answer line: no typed text is right for it,
// not even an empty one.
void BonusTest::emptyStoredAnswerMatchesNothing_data() {
  QTest::addColumn<QByteArray>("storedAnswer");
  QTest::addColumn<QByteArray>("typed");
  QTest::newRow("empty line, empty box") << QByteArray() << QByteArray();
  QTest::newRow("blanks only, empty box") << QByteArray(" \t  ") << QByteArray();
  QTest::newRow("empty line, blank typed") << QByteArray() << QByteArray(" ");
  QTest::newRow("empty line, words typed") << QByteArray() << QByteArray("big cat 3");
}

void BonusTest::emptyStoredAnswerMatchesNothing() {
  QFETCH(QByteArray, storedAnswer);
  QFETCH(QByteArray, typed);

  Rig rig;
  rig.SetBonus(3, storedAnswer.toStdString());
  rig.PlayPerfectRound();
  rig.game.AnswerBonus(typed.toStdString());
  QCOMPARE(Q(rig.Caption("Label5")), "WRONG");
  // A wrong bonus takes the 100 back to 0, and the letters stay shown and enabled.
  QCOMPARE(rig.state().RoundScore, 0);
  QCOMPARE(Q(rig.Caption("Panel7")), "LETTERS 1");
  QVERIFY(rig.Enabled("Panel7"));
}

void BonusTest::scoreSaturates_data() {
  QTest::addColumn<int>("overallBefore");
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<int>("overallAfter");

  // Max - 120 plus 150 stops at Max, and Min + 10 minus 100 stops at Min.
  QTest::newRow("right bonus at the top")
      << Max - 120 << QByteArray("big cat 3") << Max;
  QTest::newRow("wrong bonus at the bottom")
      << Min + 10 << QByteArray("nope") << Min;
}

void BonusTest::scoreSaturates() {
  QFETCH(int, overallBefore);
  QFETCH(QByteArray, typed);
  QFETCH(int, overallAfter);

  Rig rig;
  rig.PlayPerfectRound();
  // Set after the perfect round so that only the bonus's change meets the limit.
  rig.state().OverallScore = overallBefore;
  rig.game.AnswerBonus(typed.toStdString());
  QCOMPARE(rig.state().OverallScore, overallAfter);
  QCOMPARE(Q(rig.Caption("Label6")), QString::number(overallAfter));
}

void BonusTest::timeOutOverBonusDialog() {
  // The clock runs out with the bonus dialog open; Yes resets the round
  // under it, and the answer then given still counts, into the reset round.
  Rig rig;
  // The round starts at 05:00 and the four answers come at once, so 300 ticks run the clock out
  // over the bonus dialog.
  rig.PlayPerfectRound();
  rig.screen.answers.push_back(Answer{false, {}});  // try again
  rig.Ticks(300);
  QCOMPARE(Q(rig.Caption("Label3")), "00");
  QVERIFY(!rig.screen.clockRunning);

  rig.game.AnswerBonus("BIG CAT 3");
  // Yes reset the round to 0, so the right bonus makes it 150, while the overall score, 100
  // before, becomes 250.
  QCOMPARE(rig.state().RoundScore, 150);
  QCOMPARE(rig.state().OverallScore, 250);
  QCOMPARE(Q(rig.Caption("Label5")), "CORRECT");

  rig.screen.answers.push_back(Answer{false, {}});  // play again
  rig.game.EndBonusRound();
  // 150 is not the perfect 250, so the closing message is "So close, yet so far away!"; the block
  // still moves on.
  QCOMPARE(rig.screen.Count("message So close, yet so far away!"), 1);
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);
}

void BonusTest::timeOutDuringClosingMessage() {
  // The bonus dialog closed without OK keeps the clock running, so the
  // time-out can come while the closing message is open.
  Rig rig;
  rig.game.StartRound();
  // 290 of the 300 seconds pass before the four answers, which leaves 00:10 for the bonus.
  rig.Ticks(290);
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);  // 00:10 left
  // The callback of the closing message runs out the last ten seconds while that message is open,
  // so the time-out's message and question come before the play-again question.
  rig.screen.whileMessageOpen.push_back([&] { rig.Ticks(10); });
  rig.screen.answers.push_back(Answer{false, {}});  // try again
  rig.screen.answers.push_back(Answer{false, {}});  // play again
  rig.game.EndBonusRound();

  QCOMPARE(rig.screen.boxes,
           (std::vector<std::string>{
               std::string("message ") + BonusWelcome,
               "message So close, yet so far away!",
               "message Game Over! Sorry, you ran out of time!",
               "confirm Would you like to try again?",
               "confirm Would you like to play again?"}));
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);
  QVERIFY(!rig.screen.clockRunning);
  // The try-again reset leaves the overall score at the perfect round's 100, since the bonus never
  // scored.
  QCOMPARE(rig.state().OverallScore, 100);
  // Both questions had scripted answers.
  QCOMPARE(rig.screen.unscriptedQuestions, 0);
}

DARADAZEV_TEST_APPLESS_MAIN(BonusTest)
#include "test_bonus.moc"
