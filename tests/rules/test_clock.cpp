// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown clock: the tick rule, the time-out and its choice, and the
// time-out arriving over an open dialog or question.
#include <QTest>

#include <string>

#include "rig.h"
#include "test_main.h"

using daradazev::test::Answer;
using daradazev::test::Rig;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Joins the minute and second labels as "MM:SS", for example "04:59".
QString Clock(const Rig& rig) {
  return Q(rig.Caption("Label15")) + ":" + Q(rig.Caption("Label16"));
}

// Boxes are recorded as their kind followed by their text.
const std::string GameOver = "message Game Over! Sorry, you ran out of time!";
const std::string TryAgain = "confirm Would you like to try again?";
const std::string PlayAgain = "confirm Would you like to play again?";

}  // namespace

class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  void countdown_data();
  void countdown();
  void timeOutStepsInOrder();
  void bonusPlaysOnTheTimeLeft();
  void playAgainKeepsTheClockRunning();
  void startWhileRunningKeepsTheRhythm();
  void clockStartedAtZero();
  void timeOutYesOffersTheSameBlock();
  void timeOutNoWithFailedSaveIsReported();
  void timeOutOverWordDialog();
  void timeOutOverPlayAgainQuestion_data();
  void timeOutOverPlayAgainQuestion();
  void timeOutBetweenRounds();
};

// The round lasts 300 seconds: the 60th tick shows 04:00, and the 61st borrows a minute to show
// 03:59.
void ClockTest::countdown_data() {
  QTest::addColumn<int>("ticks");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("timedOut");

  QTest::newRow("first tick") << 1 << "04:59" << false;
  QTest::newRow("59th tick") << 59 << "04:01" << false;
  QTest::newRow("60th tick") << 60 << "04:00" << false;
  QTest::newRow("61st tick") << 61 << "03:59" << false;
  QTest::newRow("240th tick") << 240 << "01:00" << false;
  QTest::newRow("299th tick") << 299 << "00:01" << false;
  QTest::newRow("300th tick") << 300 << "00:00" << true;
}

void ClockTest::countdown() {
  QFETCH(int, ticks);
  QFETCH(QString, shown);
  QFETCH(bool, timedOut);

  Rig rig;
  rig.game.StartRound();
  // Queued ahead: only the 300th tick asks a question, and its callback checks the display before
  // Yes resets it.
  rig.screen.answers.push_back(Answer{false, [&] {
    // While the time-out asks, the clock still shows 00:00.
    QCOMPARE(Clock(rig), "00:00");
  }});
  // Every tick must be delivered, because the clock never stops before the 300th.
  for (int i = 0; i < ticks; ++i) QVERIFY(rig.Tick());

  QCOMPARE(rig.screen.Count(GameOver), timedOut ? 1 : 0);
  QCOMPARE(rig.screen.clockRunning, !timedOut);
  // A timed-out row ends reset to 05:00 by Yes, so its display is not compared.
  if (!timedOut) {
    QCOMPARE(Clock(rig), shown);
    QVERIFY(rig.screen.boxes.empty());
  }
}

void ClockTest::timeOutStepsInOrder() {
  Rig rig;
  rig.game.StartRound();
  // 299 ticks leave 00:01, and only the events of the 300th tick are kept.
  rig.Ticks(299);
  rig.screen.events.clear();
  rig.screen.answers.push_back(Answer{false, {}});
  rig.Tick();

  const auto& s = rig.screen;
  // The seconds label is written first, then the minutes; the clock stops before Game Over and the
  // try-again question.
  QCOMPARE(s.events[0], std::string("caption Label16=00"));
  QCOMPARE(s.events[1], std::string("caption Label15=00"));
  QCOMPARE(s.events[2], std::string("clock stop"));
  QCOMPARE(s.events[3], GameOver);
  QCOMPARE(s.events[4], TryAgain);
  QVERIFY(s.IndexOf("caption Label15=05") > 4);  // then ResetRound
}

void ClockTest::bonusPlaysOnTheTimeLeft() {
  Rig rig;
  rig.game.StartRound();
  // 93 of the 300 seconds have passed, which leaves 207, shown as 03:27.
  rig.Ticks(93);
  QCOMPARE(Clock(rig), "03:27");
  // The bonus keeps the 03:27 that is left rather than starting from a fresh 05:00.
  rig.screen.whileMessageOpen.push_back([&] {
    QCOMPARE(Clock(rig), "03:27");
    QVERIFY(!rig.Tick());  // stopped while the message is open
  });
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);
  QVERIFY(rig.screen.whileMessageOpen.empty());
  // The clock restarts after the message and moves one second on.
  QVERIFY(rig.Tick());
  QCOMPARE(Clock(rig), "03:26");
}

void ClockTest::playAgainKeepsTheClockRunning() {
  Rig rig;
  rig.game.StartRound();
  // 167 ticks leave 133 seconds, shown as 02:13.
  rig.Ticks(167);
  QCOMPARE(Clock(rig), "02:13");
  rig.AnswerWrong(1);
  // Yes to play again after the wrong answer: the reset writes 05:00 to the labels but leaves the
  // counters, so the next tick shows 02:12.
  rig.screen.answers.push_back(Answer{false, {}});
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);

  QCOMPARE(Clock(rig), "05:00");
  QVERIFY(rig.Tick());
  QCOMPARE(Clock(rig), "02:12");
}

void ClockTest::startWhileRunningKeepsTheRhythm() {
  Rig rig;
  rig.game.StartRound();
  rig.Ticks(100);
  rig.screen.events.clear();
  // Starting while the clock runs leaves the clock as it is, 100 ticks in at 03:20, while the
  // counters go back to 5:00.
  rig.game.StartRound();

  QCOMPARE(rig.screen.Count("clock start"), 0);
  QCOMPARE(rig.screen.Count("clock stop"), 0);
  QVERIFY(rig.screen.clockRunning);
  QCOMPARE(Clock(rig), "03:20");  // not rewritten until the next tick
  QVERIFY(rig.Tick());
  // The first tick after the restart writes the fresh counters.
  QCOMPARE(Clock(rig), "04:59");
}

void ClockTest::clockStartedAtZero() {
  // Answers given after a time-out's reset can open a bonus round on a
  // clock whose counters are both 0.
  Rig rig;
  // Yes after the time-out leaves both counters at 0 and the clock stopped; the four right answers
  // then open the bonus and restart the clock.
  rig.game.StartRound();
  rig.screen.answers.push_back(Answer{false, {}});
  rig.Ticks(300);
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);
  QVERIFY(rig.screen.clockRunning);

  QVERIFY(rig.Tick());
  // From 0:00 the first tick shows 00:59, and the clock runs out after 60 ticks, not at once.
  QCOMPARE(Clock(rig), "00:59");
  rig.Ticks(58);
  QCOMPARE(Clock(rig), "00:01");
  QCOMPARE(rig.screen.Count(GameOver), 1);
  rig.screen.answers.push_back(Answer{false, {}});
  QVERIFY(rig.Tick());
  QCOMPARE(rig.screen.Count(GameOver), 2);
}

void ClockTest::timeOutYesOffersTheSameBlock() {
  Rig rig;
  rig.state().DailyStart = 17;
  rig.state().BonusStart = 7;
  // Slot 3 right and slot 2 wrong make the overall score 40 + 25 - 17 = 48.
  rig.state().OverallScore = 40;
  rig.game.StartRound();
  rig.AnswerRight(3);
  rig.AnswerWrong(2);
  rig.screen.answers.push_back(Answer{false, {}});
  rig.Ticks(300);

  QVERIFY(!rig.screen.clockRunning);
  // The counters rest at 0 while the labels show the reset's 05:00; the block stays and nothing is
  // saved.
  QCOMPARE(rig.state().MinutesLeft, 0);
  QCOMPARE(rig.state().SecondsLeft, 0);
  QCOMPARE(Clock(rig), "05:00");
  QCOMPARE(rig.state().RoundScore, 0);
  QCOMPARE(Q(rig.Caption("Label3")), "00");
  QCOMPARE(Q(rig.Caption("Label6")), "48");
  QCOMPARE(rig.state().DailyStart, 17);
  QCOMPARE(rig.state().BonusStart, 7);
  QCOMPARE(rig.store.attempts.size(), size_t{0});
  QVERIFY(!rig.screen.closed);

  rig.game.StartRound();
  QCOMPARE(Q(rig.Caption("Panel3")), "s17");
  QCOMPARE(Q(rig.Caption("Panel5")), "s21");
  QVERIFY(rig.Enabled("Panel5"));
}

void ClockTest::timeOutNoWithFailedSaveIsReported() {
  Rig rig;
  rig.state().DailyStart = 9;
  rig.state().BonusStart = 4;
  rig.game.StartRound();
  rig.AnswerRight(1);
  // The next save fails once.
  rig.store.failures = 1;
  rig.screen.answers.push_back(Answer{true, {}});
  // An answer of true means No to try again, which saves; the failure is shown as an error box
  // inside the tick and is not raised to the rig.
  rig.Ticks(300);

  QCOMPARE(rig.droppedTickErrors, 0);
  QCOMPARE(rig.screen.boxes,
           (std::vector<std::string>{
               GameOver, TryAgain, "error Unable to write to daradazev.ini"}));
  QVERIFY(!rig.screen.closed);
  QVERIFY(!rig.screen.clockRunning);
  QCOMPARE(Clock(rig), "00:00");
  // The round is not reset, and the start lines are back where they were.
  QCOMPARE(Q(rig.Caption("Label3")), "25");
  QCOMPARE(Q(rig.Caption("Panel4")), "s11");
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);

  // Exit then stores the block of the round that timed out.
  rig.game.QuitGame();
  QVERIFY(rig.screen.closed);
  // The failed attempt and the successful one hold the same progress.
  QCOMPARE(rig.store.attempts.size(), size_t{2});
  QCOMPARE(rig.store.attempts[1], rig.store.attempts[0]);
  // A time-out's No stores the block as it was, with the round's 25.
  QCOMPARE(rig.store.file, (daradazev::Progress{9, 4, 25}));
}

void ClockTest::timeOutOverWordDialog() {
  // The word dialog of slot 2 stays open across the time-out and its Yes;
  // its OK then scores into the reset round.
  Rig rig;
  rig.game.StartRound();
  // Slot 1 scores 25 before the time-out, so the overall score is 25 when the round resets.
  rig.AnswerRight(1);
  rig.screen.answers.push_back(Answer{false, {}});
  rig.Ticks(300);
  rig.AnswerRight(2);

  QCOMPARE(Q(rig.Caption("Label19")), "CORRECT");
  QVERIFY(rig.Visible("Label19"));
  // The reset round's 0 plus 25, and the overall score's 25 plus 25.
  QCOMPARE(Q(rig.Caption("Label3")), "25");
  QCOMPARE(Q(rig.Caption("Label6")), "50");
  // Answering does not restart the stopped clock.
  QVERIFY(!rig.screen.clockRunning);
  QVERIFY(!rig.Tick());
}

void ClockTest::timeOutOverPlayAgainQuestion_data() {
  QTest::addColumn<bool>("tryAgainNo");
  QTest::newRow("try again: Yes") << false;
  QTest::newRow("try again: No") << true;
}

void ClockTest::timeOutOverPlayAgainQuestion() {
  QFETCH(bool, tryAgainNo);

  Rig rig;
  rig.game.StartRound();
  rig.AnswerWrong(1);
  // One wrong answer then three right ones make -17 + 75 = 58, and 298 ticks leave 00:02.
  for (int k = 1; k <= 3; ++k) rig.AnswerRight(k);
  rig.Ticks(298);
  // The play-again question is answered Yes, but only after the clock has
  // run out and the time-out's own question was answered.
  rig.screen.answers.push_back(Answer{false, [&] { rig.Ticks(2); }});
  // The second answer goes to the time-out's try-again question.
  rig.screen.answers.push_back(Answer{tryAgainNo, {}});
  rig.AnswerRight(4);

  // Boxes are recorded as they open, so the play-again question comes first even though it is
  // answered last.
  QCOMPARE(rig.screen.boxes,
           (std::vector<std::string>{PlayAgain, GameOver, TryAgain}));
  QVERIFY(!rig.screen.clockRunning);
  QCOMPARE(rig.screen.closed, tryAgainNo);
  if (tryAgainNo) {
    // Saved once, with the start lines of the round just finished.
    QCOMPARE(rig.store.saves, 1);
    QCOMPARE(rig.store.attempts.size(), size_t{1});
    QCOMPARE(rig.store.file, (daradazev::Progress{1, 1, 83}));
  } else {
    QCOMPARE(rig.store.attempts.size(), size_t{0});
    // With Yes to both, the reset shows 05:00 and 00, and play-again moves the block to 9 and 4.
    QCOMPARE(rig.state().DailyStart, 9);
    QCOMPARE(rig.state().BonusStart, 4);
    QCOMPARE(Clock(rig), "05:00");
    QCOMPARE(Q(rig.Caption("Label3")), "00");
  }
}

void ClockTest::timeOutBetweenRounds() {
  Rig rig;
  rig.game.StartRound();
  rig.AnswerWrong(4);
  // A wrong answer comes first, so the four right ones make 83, and play-again Yes moves the block
  // without stopping the clock.
  rig.screen.answers.push_back(Answer{false, {}});
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);
  QCOMPARE(rig.state().DailyStart, 9);
  QVERIFY(rig.screen.clockRunning);

  // Nobody presses Start: the old count runs out between rounds.
  rig.screen.answers.push_back(Answer{true, {}});
  // The counters were never reset after Start, so 300 ticks in all reach 00:00, and No saves the
  // new block with 83.
  rig.Ticks(300);
  QCOMPARE(rig.screen.Count(GameOver), 1);
  QVERIFY(rig.screen.closed);
  QCOMPARE(rig.store.file, (daradazev::Progress{9, 4, 83}));
}

DARADAZEV_TEST_APPLESS_MAIN(ClockTest)
#include "test_clock.moc"
