// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fake_screen.h"
#include "fake_store.h"
#include "rules/game.h"

namespace daradazev::test {

// A game on a fake screen and a fake progress file, with puzzle tables made
// from plain words: daily line n holds "s<n>" (odd n, a scrambled word) or
// "W<n>" (even n, its answer); bonus line n holds "LETTERS <n>", "Clue <n>"
// or "Big Cat <n>" by its place in a block of three.
class Rig {
 public:
  Rig();

  // Stores a plain line in the tables, encoded as the puzzle files hold it.
  void SetDaily(std::int32_t line, std::string_view plain);
  void SetBonus(std::int32_t line, std::string_view plain);

  // The plain answer of a word slot in the current block.
  std::string AnswerOf(int wordSlot) const;
  std::string ScrambledOf(int wordSlot) const;

  void AnswerRight(int wordSlot);
  void AnswerWrong(int wordSlot);

  // One tick from the tick source: delivered only while the clock runs and
  // never inside another tick; whatever the tick raises is dropped.
  bool Tick();
  void Ticks(int count);

  // A round played to RoundScore 100, the bonus message answered.
  void PlayPerfectRound();

  const std::string& Caption(std::string_view element) const {
    return screen.At(element).caption;
  }
  bool Visible(std::string_view element) const {
    return screen.At(element).visible;
  }
  bool Enabled(std::string_view element) const {
    return screen.At(element).enabled;
  }

  GameState& state() { return game.State(); }

  FakeScreen screen;
  FakeStore store;
  Game game{screen, store};
  int droppedTickErrors = 0;

 private:
  bool inTick_ = false;
};

}  // namespace daradazev::test
