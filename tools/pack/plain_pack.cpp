// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/plain_pack.h"

#include <map>

#include "pack/content_rules.h"
#include "pack/scramble.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::pack {

namespace {

// Each bonus round's scramble; a short word gets its fairest orders in turn,
// counted over the source's rounds, so a short source repeats cleanly.
std::vector<std::string> BonusScrambles(const std::vector<BonusRound>& bonus, const ScreenWords* screen) {
  std::map<std::string, std::size_t> seen;
  std::vector<std::string> scrambles;
  for (const BonusRound& round : bonus) {
    std::string scramble = Scramble(round.answer, screen);
    for (const WordSpan span : WordSpans(round.answer)) {
      const std::string word = round.answer.substr(span.begin, span.end - span.begin);
      if (word.size() >= ShortWordBelow) continue;
      const std::size_t turn = seen[word]++;
      const auto orders = FairestOrders(word, screen);
      if (orders.size() >= 2) scramble.replace(span.begin, word.size(), orders[turn % orders.size()]);
    }
    scrambles.push_back(std::move(scramble));
  }
  return scrambles;
}

}  // namespace

PlainPack LayOutPack(const std::vector<DailyRound>& daily, const std::vector<BonusRound>& bonus,
                     const ScreenWords* screen) {
  PlainPack pack;
  pack.daily.reserve(DailyLineCount);
  for (std::size_t r = 0; !daily.empty() && r < static_cast<std::size_t>(DailyRoundCount); ++r) {
    for (const std::string& answer : daily[r % daily.size()].answers) {
      pack.daily.push_back(Scramble(answer, screen));
      pack.daily.push_back(answer);
    }
  }
  // Rounds are 8 lines from line 1, so lines 1025 and 1026 belong to none;
  // yet a game started at line 1019 (an odd start is used as read) shows
  // them as its fourth word. They repeat the first word of the first round,
  // which never stands in that block's other slots (those are the last
  // round's), so the block plays like any other.
  if (pack.daily.size() >= 2) {
    const std::string firstScramble = pack.daily[0];
    const std::string firstAnswer = pack.daily[1];
    pack.daily.resize(DailyLineCount - 2);
    pack.daily.push_back(firstScramble);
    pack.daily.push_back(firstAnswer);
  }
  pack.daily.resize(DailyLineCount);
  pack.bonus.reserve(BonusLineCount);
  const std::vector<std::string> scrambles = BonusScrambles(bonus, screen);
  for (std::size_t r = 0; !bonus.empty() && r < static_cast<std::size_t>(BonusRoundCount); ++r) {
    const BonusRound& round = bonus[r % bonus.size()];
    pack.bonus.push_back(scrambles[r % bonus.size()]);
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
