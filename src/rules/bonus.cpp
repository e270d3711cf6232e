// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <string>

#include "puzzle/text.h"
#include "rules/elements.h"
#include "rules/game.h"
#include "rules/puzzle_lines.h"
#include "rules/texts.h"

namespace daradazev {
namespace {

constexpr std::int32_t RightBonusPoints = 150;
constexpr std::int32_t WrongBonusPoints = -100;
constexpr std::int32_t PerfectScore = 250;
constexpr std::size_t BonusAnswerLength = 60;

}  // namespace

void Game::BeginBonusRound() {
  // A score of 100 reached with answers given between rounds is no perfect
  // round: the labels tell, not the score.
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    if (screen_.Caption(element::ResultLabel(k)) != text::Correct) return;
  }
  screen_.StopClock();
  screen_.SetCaption(element::BonusPanel,
                     DecodedBonusLine(state_.Tables, state_.BonusStart));
  screen_.SetCaption(
      element::BonusClue,
      DecodedBonusLine(state_.Tables, std::int64_t{state_.BonusStart} + 1));
  screen_.SetVisible(element::BonusClue, true);
  screen_.ShowMessage(text::BonusWelcome);
  // The letters appear only once the message is closed, and the time left
  // starts counting again from a fresh second.
  screen_.SetVisible(element::BonusPanel, true);
  screen_.StartClock();
}

void Game::AnswerBonus(std::string_view typed) {
  screen_.StopClock();
  const std::string answer =
      Trim(DecodedBonusLine(state_.Tables, std::int64_t{state_.BonusStart} + 2))
          .substr(0, BonusAnswerLength);

  std::int32_t change = WrongBonusPoints;
  // As with the words, an empty stored answer matches nothing.
  if (!answer.empty() && SpellsAnswer(UpperCase(typed), UpperCase(answer), state_.Spelling)) {
    screen_.SetCaption(element::BonusResult, text::Correct);
    screen_.SetCaption(element::BonusPanel, answer);
    screen_.SetEnabled(element::BonusPanel, false);
    change = RightBonusPoints;
  } else {
    screen_.SetCaption(element::BonusResult, text::Wrong);
  }
  Score(change);
  screen_.SetVisible(element::BonusResult, true);
  ShowScores();
}

void Game::EndBonusRound() {
  screen_.ShowMessage(state_.RoundScore == PerfectScore ? text::PerfectScore
                                                        : text::SoClose);
  AskPlayAgain();
}

}  // namespace daradazev
