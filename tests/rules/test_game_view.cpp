// SPDX-License-Identifier: GPL-3.0-or-later
// What those who tell the game (the spoken news, the keys) read of it: the
// view follows the rules through a round, its bonus and the round's end.
#include <QTest>

#include <string>

#include "rig.h"
#include "rules/game_view.h"
#include "test_main.h"

using daradazev::GameView;
using daradazev::test::Answer;
using daradazev::test::Rig;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString ClockText(const GameView& view) {
  const GameView::Clock clock = view.clock();
  return QStringLiteral("%1:%2 %3")
      .arg(clock.minutes)
      .arg(clock.seconds, 2, 10, QLatin1Char('0'))
      .arg(clock.running ? QStringLiteral("running") : QStringLiteral("stopped"));
}

}  // namespace

class GameViewTest : public QObject {
  Q_OBJECT

 private slots:
  void followsARound() {
    Rig rig;
    const GameView view(rig.game, rig.screen);
    QVERIFY(view.startAllowed());
    QVERIFY(!view.bonusShown());
    QCOMPARE(ClockText(view), "0:00 stopped");

    rig.game.StartRound();
    rig.Ticks(3);
    QVERIFY(!view.startAllowed());
    QCOMPARE(ClockText(view), "4:57 running");
    QCOMPARE(view.roundMinutes(), 5);
    for (int slot = 1; slot <= 4; ++slot) QCOMPARE(Q(view.scramble(slot)), Q(rig.ScrambledOf(slot)));

    // A wrong answer leaves the scramble; a right one shows the word.
    rig.AnswerWrong(2);
    QCOMPARE(Q(view.verdict(2)), "WRONG");
    QCOMPARE(Q(view.scramble(2)), Q(rig.ScrambledOf(2)));
    QCOMPARE(view.roundScore(), -17);
    QCOMPARE(view.overallScore(), -17);
    rig.AnswerRight(2);
    QCOMPARE(Q(view.verdict(2)), "CORRECT");
    QCOMPARE(Q(view.scramble(2)), "W4");
    QCOMPARE(view.roundScore(), 8);
    QCOMPARE(view.roundPlace(), 1);
  }

  void followsTheBonusAndTheNextRound() {
    Rig rig;
    const GameView view(rig.game, rig.screen);
    rig.PlayPerfectRound();
    QVERIFY(view.bonusShown());
    QCOMPARE(Q(view.scramble(GameView::BonusSlot)), "LETTERS 1");
    QCOMPARE(Q(view.bonusClue()), "Clue 2");
    QCOMPARE(view.roundScore(), 100);

    rig.game.AnswerBonus("big cat 3");
    QCOMPARE(Q(view.verdict(GameView::BonusSlot)), "CORRECT");
    QCOMPARE(Q(view.scramble(GameView::BonusSlot)), "Big Cat 3");
    QCOMPARE(view.overallScore(), 250);
    QVERIFY(!view.clock().running);

    rig.screen.answers.push_back(Answer{});  // Yes: the next round
    rig.game.EndBonusRound();
    QVERIFY(view.startAllowed());
    QVERIFY(!view.bonusShown());
    QCOMPARE(view.roundPlace(), 9);
    QCOMPARE(view.roundScore(), 0);
    QCOMPARE(view.overallScore(), 250);
    QCOMPARE(Q(view.scramble(1)), "");
  }

  // A time-out offers the same words again: the place stays, the clock
  // stops at the end of its time.
  void followsATimeOut() {
    Rig rig;
    const GameView view(rig.game, rig.screen);
    rig.game.StartRound();
    rig.screen.answers.push_back(Answer{});  // Yes: try again
    rig.Ticks(5 * 60);
    QVERIFY(view.startAllowed());
    QCOMPARE(ClockText(view), "0:00 stopped");
    QCOMPARE(view.roundPlace(), 1);
  }
};

DARADAZEV_TEST_APPLESS_MAIN(GameViewTest)
#include "test_game_view.moc"
