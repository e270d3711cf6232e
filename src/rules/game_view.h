// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "rules/game.h"
#include "rules/screen.h"

namespace daradazev {

// The game as those who tell it read it (the spoken news, the keys): read
// only, each part named for what it is. The time left, the scores and the
// round's place come from the game's state; what the rules keep on the
// screen (the words and verdicts, the bonus, the Start button) from there.
class GameView {
 public:
  GameView(const Game& game, const Screen& screen) : game_(game), screen_(screen) {}

  // The time left as the game counts it (a reset rewrites the clock's
  // labels, not this), and whether the clock is running.
  struct Clock {
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    bool running = false;
  };
  Clock clock() const;
  // The length of a whole round, in minutes.
  std::int32_t roundMinutes() const { return game_.State().RoundMinutes; }

  std::int32_t roundScore() const { return game_.State().RoundScore; }
  std::int32_t overallScore() const { return game_.State().OverallScore; }
  // The first puzzle line of the round's words: it moves on with the next
  // round, and stays for the same words again.
  std::int32_t roundPlace() const { return game_.State().DailyStart; }

  // The bonus counts as slot 5 beside the four word slots.
  static constexpr int BonusSlot = 5;
  // What a slot's panel shows: its scramble, or its answer once right (the
  // bonus: its letters). Latin-1 bytes, as the rules set them.
  std::string scramble(int slot) const;
  // The slot's verdict in the rules' words ("CORRECT", "WRONG"), as last
  // given; shown or not.
  std::string verdict(int slot) const;

  bool bonusShown() const;
  std::string bonusClue() const;
  // Start may be pressed: between rounds.
  bool startAllowed() const;

 private:
  const Game& game_;
  const Screen& screen_;
};

}  // namespace daradazev
