#include "pack/sources.h"

#include <map>
#include <sstream>

#include "pack/content_rules.h"

namespace daradazev::pack {

namespace {

// Visits the meaningful lines of a source with their numbers.
template <typename Visit>
void ForEachContentLine(std::string_view text, Visit visit) {
  int number = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    visit(number, line);
  }
}

std::string_view Strip(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void CountRounds(std::size_t found, int expected, const char* kind, const std::string& file,
                 Problems& problems) {
  if (found != static_cast<std::size_t>(expected)) {
    problems.push_back({file, 0,
                        "has " + std::to_string(found) + " " + kind + " rounds; the game plays exactly " +
                            std::to_string(expected)});
  }
}

}  // namespace

std::vector<DailyRound> ParseDailySource(std::string_view text, const std::string& file, Problems& problems) {
  std::vector<DailyRound> rounds;
  // Anagram key -> the answer that first had it and its line.
  std::map<std::string, std::pair<std::string, int>> seen;
  std::size_t roundLines = 0;
  ForEachContentLine(text, [&](int number, std::string_view line) {
    ++roundLines;
    if (auto fault = NonTextFault(line)) {
      problems.push_back({file, number, "line is " + *fault});
      return;
    }
    std::istringstream words{std::string(line)};
    std::vector<std::string> answers;
    for (std::string word; words >> word;) answers.push_back(word);
    if (answers.size() != 4) {
      problems.push_back({file, number, "a round needs 4 answers, this line has " + std::to_string(answers.size())});
      return;
    }
    DailyRound round{number, {answers[0], answers[1], answers[2], answers[3]}};
    for (const std::string& answer : round.answers) {
      if (auto fault = DailyAnswerFault(answer)) {
        problems.push_back({file, number, *fault});
        continue;
      }
      auto [where, fresh] = seen.try_emplace(AnagramKey(answer), answer, number);
      if (!fresh) {
        const auto& [other, otherLine] = where->second;
        problems.push_back({file, number,
                            other == answer ? "answer " + Quoted(answer) + " repeats line " + std::to_string(otherLine)
                                            : "answer " + Quoted(answer) + " is an anagram of " + Quoted(other) +
                                                  " on line " + std::to_string(otherLine)});
      }
    }
    rounds.push_back(std::move(round));
  });
  CountRounds(roundLines, DailyRoundCount, "daily", file, problems);
  return rounds;
}

std::vector<BonusRound> ParseBonusSource(std::string_view text, const std::string& file, Problems& problems) {
  std::vector<BonusRound> rounds;
  std::size_t roundLines = 0;
  ForEachContentLine(text, [&](int number, std::string_view line) {
    ++roundLines;
    if (auto fault = NonTextFault(line)) {
      problems.push_back({file, number, "line is " + *fault});
      return;
    }
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      problems.push_back({file, number, "a round is written \"clue phrase | ANSWER\" with exactly one '|'"});
      return;
    }
    BonusRound round{number, std::string(Strip(line.substr(0, bar))), std::string(Strip(line.substr(bar + 1)))};
    bool good = true;
    if (auto fault = ClueFault(round.clue)) {
      problems.push_back({file, number, *fault});
      good = false;
    }
    if (auto fault = BonusAnswerFault(round.answer)) {
      problems.push_back({file, number, *fault});
      good = false;
    }
    if (good) rounds.push_back(std::move(round));
  });
  CountRounds(roundLines, BonusRoundCount, "bonus", file, problems);
  return rounds;
}

}  // namespace daradazev::pack
