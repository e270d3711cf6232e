// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/plain_pack.h"

#include "pack/content_rules.h"
#include "pack/scramble.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::pack {

PlainPack LayOutPack(const std::vector<DailyRound>& daily, const std::vector<BonusRound>& bonus) {
  PlainPack pack;
  pack.daily.reserve(DailyLineCount);
  for (std::size_t r = 0; !daily.empty() && r < static_cast<std::size_t>(DailyRoundCount); ++r) {
    for (const std::string& answer : daily[r % daily.size()].answers) {
      pack.daily.push_back(Scramble(answer));
      pack.daily.push_back(answer);
    }
  }
  pack.daily.resize(DailyLineCount);
  pack.bonus.reserve(BonusLineCount);
  for (std::size_t r = 0; !bonus.empty() && r < static_cast<std::size_t>(BonusRoundCount); ++r) {
    const BonusRound& round = bonus[r % bonus.size()];
    pack.bonus.push_back(Scramble(round.answer));
    pack.bonus.push_back(round.clue);
    pack.bonus.push_back(round.answer);
  }
  pack.bonus.resize(BonusLineCount);
  return pack;
}

PlainPack DecodeTables(const PuzzleTables& tables) {
  PlainPack pack;
  for (const DailyLine& line : tables.DailyLines) pack.daily.push_back(EnDeCrypt(line.view()));
  for (const BonusLine& line : tables.BonusLines) pack.bonus.push_back(EnDeCrypt(line.view()));
  return pack;
}

std::string EncodeFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += EnDeCrypt(line);
    bytes += '\n';
  }
  return bytes;
}

}  // namespace daradazev::pack
