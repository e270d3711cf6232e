// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>

#include "puzzle/text.h"
#include "rules/arithmetic.h"
#include "rules/elements.h"
#include "rules/game.h"
#include "rules/texts.h"

namespace daradazev {

void Game::ClockTick() {
  state_.SecondsLeft = SaturatingAdd(state_.SecondsLeft, -1);
  if (state_.SecondsLeft < 0) state_.SecondsLeft = 59;
  screen_.SetCaption(element::ClockSeconds, TwoDigits(state_.SecondsLeft));
  // Minutes count down only as the seconds wrap, and never below zero.
  if (state_.SecondsLeft == 59 && state_.MinutesLeft > 0) {
    state_.MinutesLeft -= 1;
  }
  screen_.SetCaption(element::ClockMinutes, TwoDigits(state_.MinutesLeft));
  if (state_.SecondsLeft == 0 && state_.MinutesLeft == 0) TimeOut();
}

void Game::TimeOut() {
  screen_.StopClock();
  screen_.ShowMessage(text::OutOfTime);
  if (!screen_.ConfirmIsNo(text::TryAgain)) {
    // The same block again: the start lines stay where they are.
    ResetRound();
    return;
  }
  try {
    StepBackAndSaveProgress();
  } catch (const std::exception& error) {
    // The tick source drops whatever a tick raises, so the player would
    // never learn that the progress was not saved. Say it here; the window
    // stays open with the clock stopped.
    screen_.ShowError(error);
    return;
  }
  screen_.CloseMainWindow();
}

}  // namespace daradazev
