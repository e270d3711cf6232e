// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game_view.h"

#include "rules/elements.h"

namespace daradazev {

GameView::Clock GameView::clock() const {
  const GameState& state = game_.State();
  // Minutes and seconds come from the game's state rather than the clock labels, which a reset
  // rewrites; only the running flag is asked of the screen.
  return {state.MinutesLeft, state.SecondsLeft, screen_.ClockRunning()};
}

std::string GameView::scramble(int slot) const {
  // BonusSlot (5) reads the bonus panel; every other slot number goes to WordPanel as it stands.
  return screen_.Caption(slot == BonusSlot ? std::string(element::BonusPanel) : element::WordPanel(slot));
}

std::string GameView::verdict(int slot) const {
  return screen_.Caption(slot == BonusSlot ? std::string(element::BonusResult) : element::ResultLabel(slot));
}

bool GameView::bonusShown() const { return screen_.Visible(element::BonusPanel); }

std::string GameView::bonusClue() const { return screen_.Caption(element::BonusClue); }

bool GameView::startAllowed() const { return screen_.Enabled(element::StartButton); }

}  // namespace daradazev
