// SPDX-License-Identifier: GPL-3.0-or-later
// The round engine: starting a round, judging and scoring answers, the
// play-again question, Exit, and the start lines each of them leaves.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

#include "puzzle/text.h"
#include "rig.h"
#include "test_main.h"

using daradazev::EnDeCrypt;
using daradazev::PuzzleError;
using daradazev::ProgressError;
using daradazev::test::Answer;
using daradazev::test::Rig;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class RoundTest : public QObject {
  Q_OBJECT

 private slots:
  void scoring_data();
  void scoring();
  void judging_data();
  void judging();
  void germanSpelling_data();
  void germanSpelling();
  void scoreSaturates_data();
  void scoreSaturates();
  void answerStepsInOrder();
  void perfectScoreWithoutFourCorrectLabels();
  void whatEndingsStore_data();
  void whatEndingsStore();
  void playAgainYesMovesToNextBlock();
  void roundOnTheLastLinesInRange();
  void failedExitKeepsTheBlock();
  void failedPlayAgainSaveKeepsWindowOpen();
  void startRound();
  void startRoundKeepsAnswersGivenBetweenRounds();
  void resetRound();
  void roundLength_data();
  void roundLength();
  void loadedGamePlaysTheStoredBlock();
  void loadingWithoutPuzzleFiles();
};

// Each step is a slot and "+" for its answer or "-" for a wrong text.
void RoundTest::scoring_data() {
  QTest::addColumn<int>("overallBefore");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("roundScores");
  QTest::addColumn<QString>("overallAfter");
  QTest::addColumn<bool>("bonusBegun");
  QTest::addColumn<bool>("playAgainAsked");

  QTest::newRow("first answer wrong from 0")
      << 0 << QStringList{"1-"} << QStringList{"-17"} << "-17" << false
      << false;
  QTest::newRow("two wrong before any right")
      << 0 << QStringList{"2-", "3-"} << QStringList{"-17", "-34"} << "-34"
      << false << false;
  // Only four right answers with none wrong reach 100 and open the bonus; four right after a wrong
  // one stop at 83 and ask to play again.
  QTest::newRow("four right, none wrong")
      << 0 << QStringList{"1+", "2+", "3+", "4+"}
      << QStringList{"25", "50", "75", "100"} << "100" << true << false;
  QTest::newRow("four right, one wrong")
      << 0 << QStringList{"1+", "2-", "2+", "3+", "4+"}
      << QStringList{"25", "8", "33", "58", "83"} << "83" << false << true;
  // The round starts at 0 whatever the overall score holds: 1000 + 25 - 17 = 1008.
  QTest::newRow("overall carried over from earlier runs")
      << 1000 << QStringList{"4+", "1-"} << QStringList{"25", "8"} << "1008"
      << false << false;
  QTest::newRow("overall already negative")
      << -40 << QStringList{"3-"} << QStringList{"-17"} << "-57" << false
      << false;
}

void RoundTest::scoring() {
  QFETCH(int, overallBefore);
  QFETCH(QStringList, steps);
  QFETCH(QStringList, roundScores);
  QFETCH(QString, overallAfter);
  QFETCH(bool, bonusBegun);
  QFETCH(bool, playAgainAsked);

  Rig rig;
  rig.state().OverallScore = overallBefore;
  rig.game.StartRound();
  // Queued ahead for the play-again question; rows that never ask leave it unused.
  rig.screen.answers.push_back(Answer{false, {}});
  for (const QString& step : steps) {
    // The first character is the slot, so "3-" means slot 3, answered wrong.
    const int slot = step.left(1).toInt();
    if (step.endsWith('+')) {
      rig.AnswerRight(slot);
    } else {
      rig.AnswerWrong(slot);
    }
  }
  // Every score Label3 showed; "00" is only ever ResetRound's.
  QStringList shown;
  for (const std::string& event : rig.screen.events) {
    const std::string prefix = "caption Label3=";
    // rfind at 0 tests the prefix, so "caption Label3=-17" adds "-17".
    if (event.rfind(prefix, 0) == 0 && event != prefix + "00") {
      shown << Q(event.substr(prefix.size()));
    }
  }
  QCOMPARE(shown, roundScores);
  QCOMPARE(Q(rig.Caption("Label6")), overallAfter);
  QCOMPARE(rig.state().OverallScore, overallAfter.toInt());
  // The bonus welcome, matched by its exact text.
  const bool bonusMessage =
      rig.screen.Count("message Congratulations! You now get a chance at the "
                       "Bonus Round.\r\nYou will have the remaining time left "
                       "on the timer to complete the Bonus.\r\nThe Bonus "
                       "scrangle will be shown and the timer will start once "
                       "you click OK.") == 1;
  QCOMPARE(bonusMessage, bonusBegun);
  QCOMPARE(rig.Visible("Label9"), bonusBegun);
  QCOMPARE(rig.Visible("Label11"), bonusBegun);
  QCOMPARE(rig.screen.Count("confirm Would you like to play again?"),
           playAgainAsked ? 1 : 0);
  // No question came up without a scripted answer.
  QCOMPARE(rig.screen.unscriptedQuestions, 0);
}

void RoundTest::judging_data() {
  QTest::addColumn<QByteArray>("storedAnswer");
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<bool>("right");
  QTest::addColumn<QByteArray>("panelShows");

  QTest::newRow("capitals") << QByteArray("CAT") << QByteArray("CAT") << true << QByteArray("CAT");
  QTest::newRow("typed in lower case") << QByteArray("CAT") << QByteArray("cat") << true << QByteArray("CAT");
  QTest::newRow("typed in mixed case") << QByteArray("CAT") << QByteArray("cAt") << true << QByteArray("CAT");
  QTest::newRow("stored answer padded with blanks")
      << QByteArray("  CAT \t") << QByteArray("cat") << true << QByteArray("CAT");
  QTest::newRow("full ten letters") << QByteArray("ABCDEFGHIJ") << QByteArray("abcdefghij") << true
                                    << QByteArray("ABCDEFGHIJ");
  // A wrong answer leaves the scrambled "s1" showing.
  QTest::newRow("empty") << QByteArray("CAT") << QByteArray("") << false << QByteArray("s1");
  QTest::newRow("over-long") << QByteArray("ABCDEFGHIJ") << QByteArray("ABCDEFGHIJK") << false
                             << QByteArray("s1");
  // The typed text keeps its blanks.
  QTest::newRow("leading blank") << QByteArray("CAT") << QByteArray(" CAT") << false << QByteArray("s1");
  QTest::newRow("trailing blank") << QByteArray("CAT") << QByteArray("CAT ") << false << QByteArray("s1");
  QTest::newRow("stored lower case, typed the same")
      << QByteArray("CaT") << QByteArray("CaT") << false << QByteArray("s1");
  QTest::newRow("stored lower case, typed in capitals")
      << QByteArray("CaT") << QByteArray("CAT") << false << QByteArray("s1");
  // Only a to z are raised to capitals; other bytes stay as typed.
  QTest::newRow("other letters only upper-case a to z")
      << QByteArray("\xc9T\xc9") << QByteArray("\xe9t\xe9") << false << QByteArray("s1");
  QTest::newRow("bytes above 127 compared as they are")
      << QByteArray("\xc9T\xc9") << QByteArray("\xc9t\xc9") << true << QByteArray("\xc9T\xc9");
  // A spare or missing answer line: an empty box is still a wrong answer.
  QTest::newRow("empty stored answer, empty box") << QByteArray("") << QByteArray("") << false << QByteArray("s1");
  QTest::newRow("stored answer only blanks, empty box")
      << QByteArray("  \t ") << QByteArray("") << false << QByteArray("s1");
  QTest::newRow("empty stored answer, a blank typed") << QByteArray("") << QByteArray(" ") << false << QByteArray("s1");
  QTest::newRow("empty stored answer, a word typed")
      << QByteArray("") << QByteArray("cat") << false << QByteArray("s1");
}

void RoundTest::judging() {
  QFETCH(QByteArray, storedAnswer);
  QFETCH(QByteArray, typed);
  QFETCH(bool, right);
  QFETCH(QByteArray, panelShows);

  Rig rig;
  rig.SetDaily(2, storedAnswer.toStdString());
  rig.game.StartRound();
  rig.game.AnswerWord(1, typed.toStdString());

  // Slot 1's verdict shows on Label18, with tag 1 for right and 0 for wrong; a right answer shows
  // the trimmed stored word on Panel3 and disables the panel.
  QCOMPARE(Q(rig.Caption("Label18")), right ? "CORRECT" : "WRONG");
  QVERIFY(rig.Visible("Label18"));
  QCOMPARE(rig.screen.Tag("Label18"), right ? 1 : 0);
  QCOMPARE(QByteArray::fromStdString(rig.Caption("Panel3")), panelShows);
  QCOMPARE(rig.Enabled("Panel3"), !right);
  // 25 for a right answer and -17 for a wrong one, from a round score of 0.
  QCOMPARE(rig.state().RoundScore, right ? 25 : -17);
  // The other slots are not touched.
  QVERIFY(!rig.Visible("Label19"));
  QCOMPARE(Q(rig.Caption("Panel4")), "s3");
}

// The German pack's answers: AE, OE and UE stand for the umlauts the
// stored answer holds, and for nothing else.
void RoundTest::germanSpelling_data() {
  // The rows give the German verdict; the test works out the Exact verdict itself.
  QTest::addColumn<QByteArray>("storedAnswer");
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<bool>("right");

  QTest::newRow("the umlaut itself") << QByteArray("K\xc4" "FER") << QByteArray("K\xc4" "FER") << true;
  QTest::newRow("AE for it, in small letters") << QByteArray("K\xc4" "FER") << QByteArray("kaefer") << true;
  QTest::newRow("OE and UE") << QByteArray("\xd6" "L\xdc") << QByteArray("OELUE") << true;
  QTest::newRow("one written out, one not") << QByteArray("\xdc" "B\xdc") << QByteArray("UEB\xdc") << true;
  QTest::newRow("at the very end") << QByteArray("TEE\xc4") << QByteArray("TEEAE") << true;
  // A typed pair can stand for one stored letter, so the typed text can be longer than the ten
  // letters stored.
  QTest::newRow("longer typed than the ten letters stored")
      << QByteArray("\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4") << QByteArray("AEAEAEAEAEAEAEAEAEAE") << true;
  QTest::newRow("A alone") << QByteArray("K\xc4" "FER") << QByteArray("KAFER") << false;
  QTest::newRow("the wrong umlaut written out") << QByteArray("K\xc4" "FER") << QByteArray("KOEFER") << false;
  QTest::newRow("AE half typed at the end") << QByteArray("TEE\xc4") << QByteArray("TEEA") << false;
  // The rule works one way only: a typed umlaut does not match a pair written out in the stored
  // answer.
  QTest::newRow("an umlaut for AE stored") << QByteArray("ISRAEL") << QByteArray("ISR\xc4L") << false;
  QTest::newRow("AE stored, AE typed") << QByteArray("ISRAEL") << QByteArray("israel") << true;
  QTest::newRow("an E too many") << QByteArray("M\xc4RZ") << QByteArray("MAEERZ") << false;
  // The stored umlaut must be a capital for the written-out pair to match.
  QTest::newRow("a small umlaut stored") << QByteArray("K\xe4" "FER") << QByteArray("KAEFER") << false;
  // An empty box is wrong under either spelling.
  QTest::newRow("empty box") << QByteArray("\xc4") << QByteArray("") << false;
}

void RoundTest::germanSpelling() {
  QFETCH(QByteArray, storedAnswer);
  QFETCH(QByteArray, typed);
  QFETCH(bool, right);

  // Each row runs in a fresh rig for both spellings.
  for (const auto spelling : {daradazev::AnswerSpelling::German, daradazev::AnswerSpelling::Exact}) {
    Rig rig;
    rig.state().Spelling = spelling;
    rig.SetDaily(2, storedAnswer.toStdString());
    rig.game.StartRound();
    rig.game.AnswerWord(1, typed.toStdString());
    // Every other pack takes the stored bytes only.
    const bool expected = spelling == daradazev::AnswerSpelling::German
                              ? right
                              : daradazev::UpperCase(typed.toStdString()) == storedAnswer.toStdString();
    // For "kaefer" against a stored umlaut, German gives right and Exact gives wrong.
    QCOMPARE(Q(rig.Caption("Label18")), expected ? "CORRECT" : "WRONG");
    // A right answer shows the stored spelling, umlauts and all.
    QCOMPARE(QByteArray::fromStdString(rig.Caption("Panel3")), expected ? storedAnswer : QByteArray("s1"));
  }
}

void RoundTest::scoreSaturates_data() {
  QTest::addColumn<int>("roundBefore");
  QTest::addColumn<int>("overallBefore");
  QTest::addColumn<bool>("right");
  QTest::addColumn<int>("roundAfter");
  QTest::addColumn<int>("overallAfter");
  QTest::addColumn<QString>("overallShown");

  // Max - 10 plus 25 stops at Max rather than wrapping.
  QTest::newRow("gain stops at the top")
      << 0 << Max - 10 << true << 25 << Max << "2147483647";
  QTest::newRow("gain exactly to the top")
      << 0 << Max - 25 << true << 25 << Max << "2147483647";
  // The round score clamps too: Min + 5 - 17 and Min + 16 - 17 both stop at Min.
  QTest::newRow("loss stops at the bottom")
      << Min + 5 << Min + 16 << false << Min << Min << "-2147483648";
  QTest::newRow("gain away from the bottom")
      << Min << Min << true << Min + 25 << Min + 25 << "-2147483623";
  // Max - 17 shows as 2147483630.
  QTest::newRow("loss away from the top")
      << Max << Max << false << Max - 17 << Max - 17 << "2147483630";
}

void RoundTest::scoreSaturates() {
  QFETCH(int, roundBefore);
  QFETCH(int, overallBefore);
  QFETCH(bool, right);
  QFETCH(int, roundAfter);
  QFETCH(int, overallAfter);
  QFETCH(QString, overallShown);

  Rig rig;
  rig.game.StartRound();
  rig.state().RoundScore = roundBefore;
  rig.state().OverallScore = overallBefore;
  if (right) {
    rig.AnswerRight(2);
  } else {
    rig.AnswerWrong(2);
  }
  QCOMPARE(rig.state().RoundScore, roundAfter);
  QCOMPARE(rig.state().OverallScore, overallAfter);
  QCOMPARE(Q(rig.Caption("Label6")), overallShown);
  // Label3 shows the whole number, not a two-digit form.
  QCOMPARE(Q(rig.Caption("Label3")), QString::number(roundAfter));
}

void RoundTest::answerStepsInOrder() {
  Rig rig;
  rig.game.StartRound();
  rig.AnswerRight(1);
  rig.AnswerRight(2);
  rig.AnswerRight(3);
  rig.screen.events.clear();
  rig.AnswerRight(4);

  const auto& s = rig.screen;
  const int tag = s.IndexOf("tag Label21=1");
  const int correct = s.IndexOf("caption Label21=CORRECT");
  const int panel = s.IndexOf("caption Panel6=W8");
  const int disable = s.IndexOf("disable Panel6");
  const int visible = s.IndexOf("show Label21");
  const int round = s.IndexOf("caption Label3=100");
  const int overall = s.IndexOf("caption Label6=100");
  const int label9 = s.IndexOf("show Label9");
  const int label11 = s.IndexOf("show Label11");
  const int stop = s.IndexOf("clock stop");
  QVERIFY(tag >= 0);
  QVERIFY(tag < correct);
  QVERIFY(correct < panel);
  QVERIFY(panel < disable);
  QVERIFY(disable < visible);
  QVERIFY(visible < round);
  QVERIFY(round < overall);
  QVERIFY(overall < label9);
  QVERIFY(label9 < label11);
  QVERIFY(label11 < stop);
}

void RoundTest::perfectScoreWithoutFourCorrectLabels() {
  // Only possible with answers given between rounds: the labels keep the
  // texts of an earlier round.
  Rig rig;
  rig.game.StartRound();
  // Label18 to Label20 are the verdict labels of slots 1 to 3; their tags say right, but Label18
  // reads WRONG.
  for (int k = 1; k <= 3; ++k) rig.screen.Edit("Label" + std::to_string(k + 17)).tag = 1;
  rig.screen.Edit("Label18").caption = "WRONG";
  rig.screen.Edit("Label19").caption = "CORRECT";
  rig.screen.Edit("Label20").caption = "CORRECT";
  rig.state().RoundScore = 75;
  rig.screen.events.clear();
  rig.AnswerRight(4);

  // Slot 4 makes 100 and shows Label9 and Label11, but with Label18 reading WRONG no letters, clue
  // or message follow, and the clock keeps running.
  QCOMPARE(rig.state().RoundScore, 100);
  QVERIFY(rig.Visible("Label9"));
  QVERIFY(rig.Visible("Label11"));
  QVERIFY(!rig.Visible("Label14"));
  QVERIFY(!rig.Visible("Panel7"));
  QVERIFY(rig.screen.boxes.empty());
  QVERIFY(rig.screen.clockRunning);
  QCOMPARE(rig.screen.Count("clock stop"), 0);
}

// How a run ends decides which block the next run offers.
void RoundTest::whatEndingsStore_data() {
  // Exit and a time-out's No store the block being played; a play-again No stores the next one, 8
  // daily and 3 bonus lines on, wrapping to 1 after the last block, as 1017 and 202 do.
  QTest::addColumn<QString>("ending");
  QTest::addColumn<int>("daily");
  QTest::addColumn<int>("bonus");
  QTest::addColumn<int>("storedDaily");
  QTest::addColumn<int>("storedBonus");

  QTest::newRow("Exit at the first block") << "exit" << 1 << 1 << 1 << 1;
  QTest::newRow("Exit at the last block") << "exit" << 1017 << 202 << 1017
                                          << 202;
  QTest::newRow("Exit at daily 9") << "exit" << 9 << 4 << 9 << 4;
  QTest::newRow("play-again No at the first block")
      << "play again no" << 1 << 1 << 9 << 4;
  QTest::newRow("play-again No at the last block")
      << "play again no" << 1017 << 202 << 1 << 1;
  QTest::newRow("bonus play-again No at the last block")
      << "bonus no" << 1017 << 202 << 1 << 1;
  QTest::newRow("time-out No at the first block")
      << "time-out no" << 1 << 1 << 1 << 1;
  QTest::newRow("time-out No at the last block")
      << "time-out no" << 1017 << 202 << 1017 << 202;
  // Start lines off the usual grid: the rules take them as given.
  QTest::newRow("Exit at daily 11, bonus 2") << "exit" << 11 << 2 << 11 << 2;
  QTest::newRow("Exit at the last lines in range")
      << "exit" << 1019 << 201 << 1019 << 201;
  // Off the grid the step is the same, 1011 + 8 = 1019 and 5 + 3 = 8, while 1019 and 201 wrap to
  // 1.
  QTest::newRow("play-again No at daily 1011, bonus 5")
      << "play again no" << 1011 << 5 << 1019 << 8;
  QTest::newRow("play-again No at the last lines in range")
      << "play again no" << 1019 << 201 << 1 << 1;
  // 11 + 8 = 19 and 2 + 3 = 5.
  QTest::newRow("bonus play-again No at daily 11, bonus 2")
      << "bonus no" << 11 << 2 << 19 << 5;
  QTest::newRow("time-out No at the last lines in range")
      << "time-out no" << 1019 << 201 << 1019 << 201;
}

void RoundTest::whatEndingsStore() {
  QFETCH(QString, ending);
  QFETCH(int, daily);
  QFETCH(int, bonus);
  QFETCH(int, storedDaily);
  QFETCH(int, storedBonus);

  Rig rig;
  rig.state().DailyStart = daily;
  rig.state().BonusStart = bonus;
  rig.game.StartRound();
  // The wrong answer also leaves a round score of -17, so four right answers make 83 and ask to
  // play again rather than open the bonus.
  rig.AnswerWrong(3);  // -17 on the overall score
  if (ending == "exit") {
    rig.game.QuitGame();
  } else if (ending == "play again no") {
    rig.screen.answers.push_back(Answer{true, {}});
    for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);
  } else if (ending == "bonus no") {
    rig.state().RoundScore = 0;  // forget the wrong answer: a perfect round
    for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);
    rig.screen.answers.push_back(Answer{true, {}});
    // A wrong bonus answer, then No to the closing play-again question.
    rig.game.AnswerBonus("x");
    rig.game.EndBonusRound();
  } else {
    rig.screen.answers.push_back(Answer{true, {}});
    // An answer of true means No to the time-out's question.
    rig.Ticks(300);
  }

  QVERIFY(rig.screen.closed);
  // Each ending saves exactly once.
  QCOMPARE(rig.store.saves, 1);
  QCOMPARE(rig.store.file.DailyStart, storedDaily);
  QCOMPARE(rig.store.file.BonusStart, storedBonus);
  QCOMPARE(rig.store.file.OverallScore, rig.state().OverallScore);
  QCOMPARE(rig.screen.unscriptedQuestions, 0);
  // Closing is the very last event.
  QVERIFY(rig.screen.IndexOf("close") == int(rig.screen.events.size()) - 1);
}

void RoundTest::playAgainYesMovesToNextBlock() {
  Rig rig;
  rig.state().DailyStart = 1017;
  rig.state().BonusStart = 202;
  rig.state().OverallScore = 5;
  rig.game.StartRound();
  rig.AnswerWrong(1);
  rig.screen.answers.push_back(Answer{false, {}});
  // One wrong answer, then four right ones make 83; play-again is asked and answered Yes.
  for (int k = 1; k <= 4; ++k) rig.AnswerRight(k);

  // After block 1017/202 the start lines wrap to 1.
  QCOMPARE(rig.state().DailyStart, 1);
  QCOMPARE(rig.state().BonusStart, 1);
  QCOMPARE(rig.store.attempts.size(), size_t{0});
  QVERIFY(!rig.screen.closed);
  QCOMPARE(rig.state().OverallScore, 5 + 83);
  QCOMPARE(Q(rig.Caption("Label6")), "88");
  QCOMPARE(Q(rig.Caption("Label3")), "00");
  QVERIFY(rig.screen.clockRunning);  // a play-again does not stop the clock
  rig.game.StartRound();
  QCOMPARE(Q(rig.Caption("Panel3")), "s1");
  QCOMPARE(Q(rig.Caption("Panel6")), "s7");
}

// A start line read off the usual grid: the round reads lines 1019 to 1026,
// scrambled words on the odd lines and answers on the even ones, and the
// next block wraps to the first.
void RoundTest::roundOnTheLastLinesInRange() {
  Rig rig;
  rig.state().DailyStart = 1019;
  rig.state().BonusStart = 201;
  rig.game.StartRound();
  const QStringList words{"s1019", "s1021", "s1023", "s1025"};
  for (int k = 1; k <= 4; ++k) {
    QCOMPARE(Q(rig.Caption("Panel" + std::to_string(k + 2))), words[k - 1]);
  }
  rig.game.AnswerWord(4, "w1026");
  QCOMPARE(Q(rig.Caption("Label21")), "CORRECT");
  QCOMPARE(Q(rig.Caption("Panel6")), "W1026");
  // The round is now 25 - 17 = 8, and three right answers make 83: play again, Yes, and the block
  // wraps.
  rig.AnswerWrong(1);
  rig.screen.answers.push_back(Answer{false, {}});
  for (int k = 1; k <= 3; ++k) rig.AnswerRight(k);

  QVERIFY(!rig.screen.closed);
  QCOMPARE(rig.state().DailyStart, 1);
  QCOMPARE(rig.state().BonusStart, 1);
  rig.game.StartRound();
  QCOMPARE(Q(rig.Caption("Panel3")), "s1");
}

void RoundTest::failedExitKeepsTheBlock() {
  Rig rig;
  rig.state().DailyStart = 9;
  rig.state().BonusStart = 4;
  rig.game.StartRound();
  rig.AnswerRight(2);
  // The next save fails once.
  rig.store.failures = 1;

  try {
    rig.game.QuitGame();
    QFAIL("a failed save must not pass for a successful one");
  } catch (const ProgressError& error) {
    // Exit raises the failure to its caller instead of closing.
    QCOMPARE(QString(error.what()), "Unable to write to daradazev.ini");
  }
  QVERIFY(!rig.screen.closed);
  // The start lines are as they were set, untouched by the failed save.
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);

  // The second Exit saves the same block and closes.
  rig.game.QuitGame();
  QVERIFY(rig.screen.closed);
  QCOMPARE(rig.store.attempts.size(), size_t{2});
  QCOMPARE(rig.store.attempts[1], rig.store.attempts[0]);
  // The right answer for slot 2 gave 25.
  QCOMPARE(rig.store.file, (daradazev::Progress{9, 4, 25}));
}

void RoundTest::failedPlayAgainSaveKeepsWindowOpen() {
  Rig rig;
  rig.game.StartRound();
  rig.AnswerWrong(4);
  rig.AnswerRight(1);
  rig.AnswerRight(2);
  rig.AnswerRight(3);
  rig.store.failures = 1;
  // With slot 4 the score is -17 + 75 + 25 = 83, so the play-again question comes and is answered
  // No, and that save fails.
  rig.screen.answers.push_back(Answer{true, {}});
  // The error leaves through AnswerWord; the block stays at 1/1 rather than moving to 9/4, and the
  // 83 already added stays.
  QVERIFY_THROWS_EXCEPTION(ProgressError, rig.AnswerRight(4));
  QVERIFY(!rig.screen.closed);
  QCOMPARE(rig.state().DailyStart, 1);
  QCOMPARE(rig.state().BonusStart, 1);
  QCOMPARE(rig.state().OverallScore, 83);
}

void RoundTest::startRound() {
  Rig rig;
  rig.state().DailyStart = 17;
  rig.SetDaily(19, " ab ");  // panels show the word untrimmed
  rig.screen.events.clear();
  rig.game.StartRound();

  // The clock start comes first; the counters are set to 5:00, but the clock labels are not
  // rewritten.
  QCOMPARE(rig.screen.events.front(), std::string("clock start"));
  QVERIFY(rig.screen.clockRunning);
  QCOMPARE(rig.state().MinutesLeft, 5);
  QCOMPARE(rig.state().SecondsLeft, 0);
  QCOMPARE(rig.screen.Count("caption Label15=05"), 0);
  QCOMPARE(rig.screen.Count("caption Label16=00"), 0);
  const QStringList words{"s17", " ab ", "s21", "s23"};
  for (int k = 1; k <= 4; ++k) {
    const std::string panel = "Panel" + std::to_string(k + 2);
    QCOMPARE(Q(rig.Caption(panel)), words[k - 1]);
    QVERIFY(rig.Enabled(panel));
    QVERIFY(rig.screen.At(panel).hintShown);
  }
  // Each panel is enabled with its hint shown, while the Start button is disabled and then, as the
  // last step, has its hint turned off.
  QVERIFY(!rig.Enabled("dsButton1"));
  QVERIFY(!rig.screen.At("dsButton1").hintShown);
  QVERIFY(rig.screen.IndexOf("disable dsButton1") <
          rig.screen.IndexOf("hint off dsButton1"));
  QCOMPARE(rig.screen.events.back(), std::string("hint off dsButton1"));
}

void RoundTest::startRoundKeepsAnswersGivenBetweenRounds() {
  Rig rig;
  rig.game.StartRound();
  rig.screen.answers.push_back(Answer{false, {}});
  rig.Ticks(300);  // time-out, Yes: between rounds
  rig.AnswerRight(2);
  rig.AnswerWrong(3);
  // Answers given between rounds make 25 - 17 = 8, which StartRound then keeps along with the
  // verdict labels.
  rig.game.StartRound();

  QCOMPARE(rig.state().RoundScore, 8);
  QCOMPARE(Q(rig.Caption("Label3")), "8");
  QCOMPARE(rig.screen.Tag("Label19"), 1);
  QCOMPARE(Q(rig.Caption("Label19")), "CORRECT");
  QCOMPARE(Q(rig.Caption("Label20")), "WRONG");
  QVERIFY(rig.Visible("Label19"));
  // The solved slot is offered again, scrambled and enabled.
  QCOMPARE(Q(rig.Caption("Panel4")), "s3");
  QVERIFY(rig.Enabled("Panel4"));
}

void RoundTest::resetRound() {
  Rig rig;
  rig.state().DailyStart = 9;
  rig.state().BonusStart = 4;
  rig.PlayPerfectRound();
  rig.game.AnswerBonus("big cat 6");
  // Counters and a running clock are set by hand, to show that ResetRound leaves them alone.
  rig.state().MinutesLeft = 3;
  rig.state().SecondsLeft = 21;
  rig.screen.clockRunning = true;
  rig.screen.events.clear();
  rig.screen.boxes.clear();
  rig.game.ResetRound();

  for (int k = 1; k <= 4; ++k) {
    const std::string label = "Label" + std::to_string(k + 17);
    const std::string panel = "Panel" + std::to_string(k + 2);
    QCOMPARE(rig.screen.Tag(label), 0);
    QVERIFY(!rig.Visible(label));
    QCOMPARE(Q(rig.Caption(label)), "CORRECT");  // kept, merely hidden
    // The word panels and the letters panel are emptied and enabled.
    QCOMPARE(Q(rig.Caption(panel)), "");
    QVERIFY(rig.Enabled(panel));
    QVERIFY(rig.screen.At(panel).hintShown);
  }
  QCOMPARE(Q(rig.Caption("Panel7")), "");
  QVERIFY(rig.Enabled("Panel7"));
  for (const char* hidden : {"Label9", "Label11", "Label14", "Label5", "Panel7"}) {
    QVERIFY2(!rig.Visible(hidden), hidden);
  }
  QCOMPARE(Q(rig.Caption("Label14")), "Clue 5");
  QCOMPARE(Q(rig.Caption("Label15")), "05");
  QCOMPARE(Q(rig.Caption("Label16")), "00");
  QCOMPARE(Q(rig.Caption("Label3")), "00");
  QCOMPARE(rig.state().RoundScore, 0);
  QVERIFY(rig.Enabled("dsButton1"));
  QVERIFY(!rig.screen.At("dsButton1").hintShown);
  // The Start button is enabled before the first word panel.
  QVERIFY(rig.screen.IndexOf("enable dsButton1") <
          rig.screen.IndexOf("enable Panel3"));

  // What ResetRound leaves alone.
  QCOMPARE(rig.state().OverallScore, 250);
  QCOMPARE(Q(rig.Caption("Label6")), "250");
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);
  QCOMPARE(rig.state().MinutesLeft, 3);
  QCOMPARE(rig.state().SecondsLeft, 21);
  QVERIFY(rig.screen.clockRunning);
  // ResetRound neither stops nor starts the clock, and it opens no box.
  QCOMPARE(rig.screen.Count("clock stop") + rig.screen.Count("clock start"), 0);
  QVERIFY(rig.screen.boxes.empty());
}

namespace {

// Writes each line through EnDeCrypt, as SetDaily does, ending in CR LF, so that LoadPuzzles reads
// the same lines back.
void WriteEncoded(const QString& path, const QStringList& plainLines) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  for (const QString& line : plainLines) {
    file.write(QByteArray::fromStdString(EnDeCrypt(line.toStdString())));
    file.write("\r\n");
  }
}

}  // namespace

// Progress and puzzles loaded from files, then played from the stored
// block. (The order of the creation steps is the main window's, and is
// tested there.)
void RoundTest::loadedGamePlaysTheStoredBlock() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  WriteEncoded(dir.filePath("daily_encrypt.dat"),
               {"s1", "W2", "s3", "W4", "s5", "W6", "s7", "W8",
                "TAC", "CAT", "GOD", "DOG", "WON", "NOW", "RAC", "CAR"});
  WriteEncoded(dir.filePath("bonus_encrypt.dat"),
               {"l1", "c2", "a3", "ESOHUES", "A horse", "House Horse"});

  Rig rig;
  // Progress as if loaded from a file: daily 9, bonus 4, overall -34.
  rig.store.file = daradazev::Progress{9, 4, -34};
  rig.game.LoadProgress();
  rig.game.ShowOverallScore();
  rig.game.LoadPuzzles(dir.path().toStdString());
  QCOMPARE(rig.state().DailyStart, 9);
  QCOMPARE(rig.state().BonusStart, 4);
  QCOMPARE(rig.state().OverallScore, -34);
  QCOMPARE(Q(rig.Caption("Label6")), "-34");

  rig.game.StartRound();
  QCOMPARE(Q(rig.Caption("Panel3")), "TAC");
  QCOMPARE(Q(rig.Caption("Panel6")), "RAC");
  const char* const typed[] = {"cat", "dog", "now", "car"};
  for (int k = 1; k <= 4; ++k) rig.game.AnswerWord(k, typed[k - 1]);
  QCOMPARE(Q(rig.Caption("Panel7")), "ESOHUES");
  QCOMPARE(Q(rig.Caption("Label14")), "A horse");
  rig.game.AnswerBonus("house horse");
  QCOMPARE(Q(rig.Caption("Label5")), "CORRECT");
  // -34 + 100 + 150 = 216.
  QCOMPARE(rig.state().OverallScore, 216);
  // Lines past the end of the short files stay empty.
  QVERIFY(rig.state().Tables.Daily(17).empty());
  QVERIFY(rig.state().Tables.Bonus(7).empty());
}

void RoundTest::loadingWithoutPuzzleFiles() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Rig rig;
  try {
    // The folder is empty, so the puzzle files are missing.
    rig.game.LoadPuzzles(dir.path().toStdString());
    QFAIL("missing puzzle files must be reported");
  } catch (const PuzzleError& error) {
    QCOMPARE(QString(error.what()), "File not found");
  }
}

DARADAZEV_TEST_APPLESS_MAIN(RoundTest)
#include "test_round.moc"

// A longer round chosen by the player: Start sets the clock to it, a reset
// shows it, the clock runs out at its end; the usual round shows "05".
void RoundTest::roundLength_data() {
  // The minutes are shown as two digits.
  QTest::addColumn<int>("minutes");
  QTest::addColumn<QString>("shown");
  QTest::newRow("the usual five minutes") << 5 << "05";
  QTest::newRow("ten minutes") << 10 << "10";
  QTest::newRow("the longest") << 99 << "99";
}

void RoundTest::roundLength() {
  QFETCH(int, minutes);
  QFETCH(QString, shown);
  Rig rig;
  // Set before Start, which takes its counters from it.
  rig.state().RoundMinutes = minutes;
  rig.game.StartRound();
  QCOMPARE(rig.state().MinutesLeft, minutes);
  QCOMPARE(rig.state().SecondsLeft, 0);
  rig.AnswerRight(1);
  QCOMPARE(rig.state().RoundScore, 25);  // the scoring is the same
  // One second short of the round's length leaves 00:01 and no box.
  rig.Ticks(minutes * 60 - 1);
  QVERIFY(rig.screen.boxes.empty());
  QCOMPARE(Q(rig.Caption("Label15")), "00");
  QCOMPARE(Q(rig.Caption("Label16")), "01");
  rig.screen.answers.push_back(Answer{false, {}});  // try again
  // The last tick brings Game Over and the try-again question, and then Yes resets the labels to
  // the chosen minutes.
  rig.Tick();
  QCOMPARE(rig.screen.boxes.size(), std::size_t{2});
  QCOMPARE(Q(rig.screen.boxes.front()), "message Game Over! Sorry, you ran out of time!");
  QCOMPARE(Q(rig.Caption("Label15")), shown);
  QCOMPARE(Q(rig.Caption("Label16")), "00");
}
