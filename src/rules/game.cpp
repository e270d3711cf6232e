// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game.h"

#include <cstdint>

#include "puzzle/text.h"
#include "rules/arithmetic.h"
#include "rules/elements.h"
#include "rules/texts.h"

namespace daradazev {

Game::Game(Screen& screen, ProgressStore& store)
    : screen_(screen), store_(store) {}

void Game::LoadProgress() {
  const Progress stored = store_.Load();
  state_.DailyStart = stored.DailyStart;
  state_.BonusStart = stored.BonusStart;
  state_.OverallScore = stored.OverallScore;
}

void Game::ShowOverallScore() {
  screen_.SetCaption(element::OverallScore, DecimalText(state_.OverallScore));
}

void Game::LoadPuzzles(const std::string& puzzleDirectory) {
  daradazev::LoadPuzzles(state_.Tables, puzzleDirectory);
}

void Game::SaveProgress() {
  store_.Save(Progress{state_.DailyStart, state_.BonusStart,
                       state_.OverallScore});
}

void Game::StepBackAndSaveProgress() {
  const std::int32_t dailyStart = state_.DailyStart;
  const std::int32_t bonusStart = state_.BonusStart;
  state_.DailyStart = SaturatingAdd(dailyStart, -8);
  state_.BonusStart = SaturatingAdd(bonusStart, -3);
  try {
    SaveProgress();
  } catch (...) {
    // Left one block back, a second try would store the block before the
    // current one and the player would lose a round's place.
    state_.DailyStart = dailyStart;
    state_.BonusStart = bonusStart;
    throw;
  }
}

void Game::Score(std::int32_t change) {
  state_.RoundScore = SaturatingAdd(state_.RoundScore, change);
  state_.OverallScore = SaturatingAdd(state_.OverallScore, change);
}

void Game::ShowScores() {
  screen_.SetCaption(element::RoundScore, DecimalText(state_.RoundScore));
  screen_.SetCaption(element::OverallScore, DecimalText(state_.OverallScore));
}

void Game::AskPlayAgain() {
  if (screen_.ConfirmIsNo(text::PlayAgain)) {
    SaveProgress();
    screen_.CloseMainWindow();
    return;
  }
  // A time-out may have run while the question was open; move on from the
  // start lines as they are now.
  const StartLines next =
      AdvanceStartLines(state_.DailyStart, state_.BonusStart);
  state_.DailyStart = next.Daily;
  state_.BonusStart = next.Bonus;
  ResetRound();
}

}  // namespace daradazev
