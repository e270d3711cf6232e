#include "pack/checks.h"

#include <algorithm>
#include <map>
#include <utility>

#include "pack/content_rules.h"
#include "pack/word_list.h"

namespace daradazev::pack {

namespace {

bool AllOf(std::string_view text, bool (*allowed)(char)) {
  return std::all_of(text.begin(), text.end(), allowed);
}

bool Capital(char c) { return c >= 'A' && c <= 'Z'; }
bool CapitalOrBlank(char c) { return Capital(c) || c == ' '; }

std::string JoinWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
  return out;
}

}  // namespace

Problems CheckFileLayout(std::string_view bytes, int expectedLines, std::size_t capacity, const std::string& file) {
  Problems problems;
  int count = 0;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(begin, end - begin);
    begin = end + 1;
    ++count;
    if (count > expectedLines) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
      problems.push_back({file, count, "line holds a carriage return, which the game drops"});
    }
    const std::size_t length = line.size() - static_cast<std::size_t>(std::count(line.begin(), line.end(), '\r'));
    if (length > capacity) {
      problems.push_back({file, count,
                          "line is " + std::to_string(length) + " bytes long; the game reads only the first " +
                              std::to_string(capacity)});
    }
  }
  if (count < expectedLines) {
    problems.push_back({file, count + 1,
                        "file ends after " + std::to_string(count) + " lines; " + std::to_string(expectedLines) +
                            " expected"});
  } else if (count > expectedLines) {
    problems.push_back({file, expectedLines + 1,
                        "file has " + std::to_string(count) + " lines; the game reads only the first " +
                            std::to_string(expectedLines)});
  }
  return problems;
}

Problems CheckDailyLines(const std::vector<std::string>& lines, const std::string& file, const WordList* words) {
  Problems problems;
  auto report = [&](std::size_t index, std::string message) {
    problems.push_back({file, static_cast<int>(index) + 1, std::move(message)});
  };
  // Anagram key -> the first answer with it and its index.
  std::map<std::string, std::pair<std::string, std::size_t>> seen;
  const std::size_t roundLines = static_cast<std::size_t>(DailyRoundCount) * DailyLinesPerRound;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (auto fault = NonTextFault(lines[index])) report(index, "line is " + *fault);
  }
  for (std::size_t s = 0; s + 1 < std::min(roundLines, lines.size()); s += 2) {
    const std::string& scramble = lines[s];
    const std::string& answer = lines[s + 1];
    // Lines that are not text were named above; their rules would only
    // repeat that.
    bool answerGood = !NonTextFault(answer);
    if (answerGood) {
      if (auto fault = DailyAnswerFault(answer)) {
        report(s + 1, *fault);
        answerGood = false;
      }
    }
    bool scrambleGood = !NonTextFault(scramble);
    if (scrambleGood && (scramble.empty() || !AllOf(scramble, Capital))) {
      report(s, "scramble " + Quoted(scramble) + " must be capitals A to Z only");
      scrambleGood = false;
    }
    if (!answerGood) continue;
    if (scrambleGood) {
      if (auto fault = ScrambleFault(scramble, answer)) report(s, *fault);
    }
    auto [where, fresh] = seen.try_emplace(AnagramKey(answer), answer, s + 1);
    if (!fresh) {
      const auto& [other, otherIndex] = where->second;
      const std::string otherLine = std::to_string(otherIndex + 1);
      report(s + 1, other == answer ? "answer " + Quoted(answer) + " repeats line " + otherLine
                                    : "answer " + Quoted(answer) + " is an anagram of " + Quoted(other) +
                                          " on line " + otherLine);
    }
    if (words) {
      if (!words->Contains(answer)) report(s + 1, "answer " + Quoted(answer) + " is not in the word list");
      const auto others = words->OtherAnagrams(answer);
      if (!others.empty()) {
        report(s + 1, "answer " + Quoted(answer) + " has other solutions in the word list: " + JoinWords(others));
      }
    }
  }
  return problems;
}

Problems CheckBonusLines(const std::vector<std::string>& lines, const std::string& file) {
  Problems problems;
  auto report = [&](std::size_t index, std::string message) {
    problems.push_back({file, static_cast<int>(index) + 1, std::move(message)});
  };
  const std::size_t roundLines = static_cast<std::size_t>(BonusRoundCount) * BonusLinesPerRound;
  for (std::size_t s = 0; s + 2 < std::min(roundLines, lines.size()); s += 3) {
    const std::string& scramble = lines[s];
    const std::string& clue = lines[s + 1];
    const std::string& answer = lines[s + 2];
    if (auto fault = ClueFault(clue)) report(s + 1, *fault);
    bool answerGood = true;
    if (auto fault = NonTextFault(answer)) {
      report(s + 2, "line is " + *fault);
      answerGood = false;
    } else if (auto fault = BonusAnswerFault(answer)) {
      report(s + 2, *fault);
      answerGood = false;
    }
    bool scrambleGood = true;
    if (auto fault = NonTextFault(scramble)) {
      report(s, "line is " + *fault);
      scrambleGood = false;
    } else if (scramble.empty() || !AllOf(scramble, CapitalOrBlank)) {
      report(s, "scramble " + Quoted(scramble) + " must be capitals A to Z and blanks only");
      scrambleGood = false;
    }
    if (answerGood && scrambleGood) {
      if (auto fault = ScrambleFault(scramble, answer)) report(s, *fault);
    }
  }
  return problems;
}

}  // namespace daradazev::pack
