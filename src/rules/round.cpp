// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <stdexcept>
#include <string>

#include "puzzle/text.h"
#include "rules/elements.h"
#include "rules/game.h"
#include "rules/puzzle_lines.h"
#include "rules/texts.h"

namespace daradazev {
namespace {

constexpr std::int32_t RightAnswerPoints = 25;
constexpr std::int32_t WrongAnswerPoints = -17;
constexpr std::int32_t BonusOpeningScore = 100;
constexpr std::size_t DailyAnswerLength = 10;

// Slot k's scrambled word is on line DailyStart + 2k - 2, its answer on the
// line after it.
std::int64_t ScrambledLine(std::int32_t dailyStart, int wordSlot) {
  return std::int64_t{dailyStart} + 2 * std::int64_t{wordSlot} - 2;
}

}  // namespace

void Game::StartRound() {
  // A running clock keeps its rhythm: the next tick comes when the current
  // second ends, not a full second after Start.
  if (!screen_.ClockRunning()) screen_.StartClock();
  state_.SecondsLeft = 0;
  state_.MinutesLeft = state_.RoundMinutes;
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetCaption(
        element::WordPanel(k),
        DecodedDailyLine(state_.Tables, ScrambledLine(state_.DailyStart, k)));
  }
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetEnabled(element::WordPanel(k), true);
  }
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetHintShown(element::WordPanel(k), true);
  }
  screen_.SetEnabled(element::StartButton, false);
  screen_.SetHintShown(element::StartButton, false);
}

void Game::AnswerWord(int wordSlot, std::string_view typed) {
  if (wordSlot < element::FirstWordSlot || wordSlot > element::LastWordSlot) {
    throw std::out_of_range("No word slot " + std::to_string(wordSlot));
  }
  // The stored answer is not upper-cased: one with a lower-case letter can
  // never be matched, and the typed text keeps its blanks. An empty stored
  // answer (a spare line of the pack, a short file) matches nothing: an
  // empty box is always a wrong answer.
  const std::string answer =
      Trim(DecodedDailyLine(state_.Tables,
                            ScrambledLine(state_.DailyStart, wordSlot) + 1))
          .substr(0, DailyAnswerLength);
  const std::string resultLabel = element::ResultLabel(wordSlot);
  const std::string wordPanel = element::WordPanel(wordSlot);

  std::int32_t change = WrongAnswerPoints;
  if (!answer.empty() && SpellsAnswer(UpperCase(typed), answer, state_.Spelling)) {
    screen_.SetTag(resultLabel, 1);
    screen_.SetCaption(resultLabel, text::Correct);
    screen_.SetCaption(wordPanel, answer);
    screen_.SetEnabled(wordPanel, false);
    change = RightAnswerPoints;
  } else {
    screen_.SetCaption(resultLabel, text::Wrong);
  }
  Score(change);
  screen_.SetVisible(resultLabel, true);
  ShowScores();

  if (state_.RoundScore == BonusOpeningScore) {
    screen_.SetVisible(element::BonusLettersCaption, true);
    screen_.SetVisible(element::BonusClueCaption, true);
    BeginBonusRound();
    return;
  }
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    if (screen_.Tag(element::ResultLabel(k)) != 1) return;
  }
  AskPlayAgain();
}

void Game::QuitGame() {
  StepBackAndSaveProgress();
  screen_.CloseMainWindow();
}

void Game::ResetRound() {
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetTag(element::ResultLabel(k), 0);
  }
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetCaption(element::WordPanel(k), "");
  }
  screen_.SetCaption(element::BonusPanel, "");
  // "05" for the round the rules fix; a longer round set by the player
  // shows its own length.
  screen_.SetCaption(element::ClockMinutes, state_.RoundMinutes == DefaultRoundMinutes
                                                ? std::string(text::FullMinutes)
                                                : TwoDigits(state_.RoundMinutes));
  screen_.SetCaption(element::ClockSeconds, text::FullSeconds);
  state_.RoundScore = 0;
  screen_.SetCaption(element::RoundScore, text::ZeroScore);

  // The result labels and Label14 keep their texts, merely hidden.
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetVisible(element::ResultLabel(k), false);
  }
  screen_.SetVisible(element::BonusLettersCaption, false);
  screen_.SetVisible(element::BonusClueCaption, false);
  screen_.SetVisible(element::BonusClue, false);
  screen_.SetVisible(element::BonusResult, false);
  screen_.SetVisible(element::BonusPanel, false);

  screen_.SetEnabled(element::StartButton, true);
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetEnabled(element::WordPanel(k), true);
  }
  screen_.SetEnabled(element::BonusPanel, true);
  for (int k = element::FirstWordSlot; k <= element::LastWordSlot; ++k) {
    screen_.SetHintShown(element::WordPanel(k), true);
  }
}

}  // namespace daradazev
