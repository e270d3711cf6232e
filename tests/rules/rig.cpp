// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig.h"

#include <exception>

#include "puzzle/puzzle_tables.h"

namespace daradazev::test {

Rig::Rig() {
  for (std::int32_t line = 1; line <= DailyLineCount; ++line) {
    SetDaily(line, (line % 2 == 1 ? "s" : "W") + std::to_string(line));
  }
  for (std::int32_t line = 1; line <= BonusLineCount; ++line) {
    static const char* const kinds[] = {"LETTERS ", "Clue ", "Big Cat "};
    SetBonus(line, kinds[(line - 1) % 3] + std::to_string(line));
  }
  // The look before the first round.
  screen.Edit("dsButton1") = Element{"Start", true, true, true, 0};
  // Label15 and Label16 are the clock's minutes and seconds, and Label3 is the round score.
  screen.Edit("Label15").caption = "05";
  screen.Edit("Label16").caption = "00";
  screen.Edit("Label3").caption = "00";
  screen.Edit("Panel7").enabled = true;
}

void Rig::SetDaily(std::int32_t line, std::string_view plain) {
  // Lines are counted from 1 and the table from 0.
  game.State().Tables.DailyLines.at(line - 1).assign(EnDeCrypt(plain));
}

void Rig::SetBonus(std::int32_t line, std::string_view plain) {
  game.State().Tables.BonusLines.at(line - 1).assign(EnDeCrypt(plain));
}

std::string Rig::AnswerOf(int wordSlot) const {
  return EnDeCrypt(
      game.State().Tables.Daily(game.State().DailyStart + 2 * wordSlot - 1)
          .view());
}

std::string Rig::ScrambledOf(int wordSlot) const {
  return EnDeCrypt(
      game.State().Tables.Daily(game.State().DailyStart + 2 * wordSlot - 2)
          .view());
}

void Rig::AnswerRight(int wordSlot) {
  game.AnswerWord(wordSlot, AnswerOf(wordSlot));
}

void Rig::AnswerWrong(int wordSlot) { game.AnswerWord(wordSlot, "NOPE"); }

// A refused tick returns false without calling ClockTick, while a tick that threw still returns
// true.
bool Rig::Tick() {
  if (!screen.clockRunning || inTick_) return false;
  inTick_ = true;
  try {
    game.ClockTick();
  } catch (...) {
    ++droppedTickErrors;
  }
  inTick_ = false;
  return true;
}

void Rig::Ticks(int count) {
  for (int i = 0; i < count; ++i) Tick();
}

void Rig::PlayPerfectRound() {
  game.StartRound();
  for (int k = 1; k <= 4; ++k) AnswerRight(k);
}

}  // namespace daradazev::test
