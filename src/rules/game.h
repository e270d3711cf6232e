// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"
#include "rules/answer_spelling.h"
#include "rules/screen.h"

namespace daradazev {

inline constexpr std::int32_t DefaultRoundMinutes = 5;
// Two digits on the clock.
inline constexpr std::int32_t LongestRoundMinutes = 99;

// The whole game state, alive for the run.
struct GameState {
  PuzzleTables Tables;  // DailyLines and BonusLines, still encoded
  std::int32_t DailyStart = 1;
  std::int32_t BonusStart = 1;
  std::int32_t RoundScore = 0;
  std::int32_t OverallScore = 0;
  std::int32_t MinutesLeft = 0;
  std::int32_t SecondsLeft = 0;
  // The length of a round in whole minutes: 5 unless the player asked for
  // a longer one (see RoundMinutesSetting). Start sets the clock to it, a
  // reset shows it.
  std::int32_t RoundMinutes = DefaultRoundMinutes;
  // How typed answers may spell the stored ones: exactly, unless the pack
  // in play is the German one.
  AnswerSpelling Spelling = AnswerSpelling::Exact;
};

// The rules of a round, the bonus round and the clock. Knows nothing of its
// view: it acts through Screen and stores progress through ProgressStore.
// Errors (a failed save) propagate as exceptions for the windows to report.
// The one exception is the time-out's save: whatever a tick raises is
// dropped by the tick source, so the time-out shows that error itself
// through Screen::ShowError.
class Game {
 public:
  Game(Screen& screen, ProgressStore& store);

  GameState& State() { return state_; }
  const GameState& State() const { return state_; }

  // Creation of the main window: LoadProgress, then the overall score on
  // Label6, then LoadPuzzles from `puzzleDirectory` (empty: working folder).
  void LoadProgress();
  void ShowOverallScore();
  void LoadPuzzles(const std::string& puzzleDirectory = {});

  // The round engine.
  void StartRound();
  void AnswerWord(int wordSlot, std::string_view typed);
  void QuitGame();
  void ResetRound();

  // The bonus round.
  void BeginBonusRound();
  void AnswerBonus(std::string_view typed);
  void EndBonusRound();

  // The countdown clock: one call per tick.
  void ClockTick();
  void TimeOut();

 private:
  // SaveProgress: stores the block after the current one and OverallScore.
  void SaveProgress();
  // Exit and the time-out's No: one block back, then SaveProgress. A failed
  // save leaves the start lines as they were before the step back.
  void StepBackAndSaveProgress();
  // Adds to RoundScore, then to OverallScore.
  void Score(std::int32_t change);
  // RoundScore on Label3, then OverallScore on Label6.
  void ShowScores();
  // The end of a round: "Would you like to play again?".
  void AskPlayAgain();

  Screen& screen_;
  ProgressStore& store_;
  GameState state_;
};

}  // namespace daradazev
