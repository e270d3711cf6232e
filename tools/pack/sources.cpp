// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/sources.h"

#include <algorithm>
#include <sstream>

#include "pack/content_rules.h"
#include "pack/latin1.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

// Visits the meaningful lines of a source with their numbers, in the
// game's Latin-1, tabs made blanks (an editor may put either between
// words); a line that has no Latin-1 form is reported and skipped. Comment
// lines go to `comment`.
template <typename Visit, typename Comment>
void ForEachContentLine(std::string_view text, const std::string& file, Problems& problems, Visit visit,
                        Comment comment) {
  // A leading UTF-8 byte-order mark is dropped before the lines are split, so the first line is
  // tested and converted from its first real character.
  if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
  int number = 0;
  for (std::string_view whole : SplitLines(text)) {
    // Every line is counted, including blank and comment lines, so each reported number is the
    // line's number in the file as an editor shows it.
    ++number;
    const std::string_view line = WithoutCarriageReturn(whole);
    // Leading blanks and tabs are skipped before the '#' test, so an indented '#' line is still a
    // comment, and a line of only blanks is passed over without any callback.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    if (line[first] == '#') {
      comment(number, line.substr(first));
      continue;
    }
    std::string latin1;
    // A line with no Latin-1 form is reported here and never reaches `visit`, so callers do not
    // count it as a round line.
    if (auto fault = Utf8ToLatin1(line, latin1)) {
      problems.push_back({file, number, *fault});
      continue;
    }
    // Tabs become blanks only after conversion, so callers never have to split on tabs.
    std::replace(latin1.begin(), latin1.end(), '\t', ' ');
    visit(number, std::string_view(latin1));
  }
}

template <typename Visit>
void ForEachContentLine(std::string_view text, const std::string& file, Problems& problems, Visit visit) {
  // Sources whose comments need no check use this overload, which gives a comment callback that
  // does nothing.
  ForEachContentLine(text, file, problems, visit, [](int, std::string_view) {});
}

// Trims blanks and tabs at both ends, so " big cat\t" gives "big cat". A text of only blanks gives
// an empty view.
std::string_view Strip(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Fewer rounds than the game plays are repeated to fill its table; more
// would never be played.
void CountRounds(std::size_t found, int most, const char* kind, const std::string& file, Problems& problems) {
  // `found` is the number of round lines written, whether they parsed or not.
  if (found == 0) {
    problems.push_back({file, 0, std::string("has no ") + kind + " rounds"});
  } else if (found > static_cast<std::size_t>(most)) {
    problems.push_back({file, 0,
                        "has " + std::to_string(found) + " " + kind + " rounds; the game plays at most " +
                            std::to_string(most)});
  }
}

}  // namespace

std::vector<DailyRound> ParseDailySource(std::string_view text, const std::string& file, Problems& problems) {
  std::vector<DailyRound> rounds;
  // Counts every visited line, rejected ones too, so the round count checks what the author wrote
  // rather than what parsed.
  std::size_t roundLines = 0;
  ForEachContentLine(text, file, problems, [&](int number, std::string_view line) {
    ++roundLines;
    if (auto fault = NonTextFault(line)) {
      problems.push_back({file, number, "line is " + *fault});
      return;
    }
    // Reading with >> splits on runs of blanks, so extra blanks between answers do not make empty
    // answers.
    std::istringstream words{std::string(line)};
    std::vector<std::string> answers;
    for (std::string word; words >> word;) answers.push_back(word);
    if (answers.size() != 4) {
      problems.push_back({file, number, "a round needs 4 answers, this line has " + std::to_string(answers.size())});
      return;
    }
    DailyRound round{number, {answers[0], answers[1], answers[2], answers[3]}};
    // Every answer is checked before giving up, so one pass reports all faulty answers on the line
    // and not just the first.
    bool good = true;
    for (const std::string& answer : round.answers) {
      if (auto fault = DailyAnswerFault(answer)) {
        problems.push_back({file, number, *fault});
        good = false;
      }
    }
    if (!good) return;
    rounds.push_back(std::move(round));
  });
  CountRounds(roundLines, DailyRoundCount, "daily", file, problems);
  return rounds;
}

std::vector<BonusRound> ParseBonusSource(std::string_view text, const std::string& file, Problems& problems) {
  std::vector<BonusRound> rounds;
  std::size_t roundLines = 0;
  ForEachContentLine(text, file, problems, [&](int number, std::string_view line) {
    ++roundLines;
    if (auto fault = NonTextFault(line)) {
      problems.push_back({file, number, "line is " + *fault});
      return;
    }
    // Exactly one bar is required: "a | b" splits, while "a | b | c" and "a b" are rejected.
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      problems.push_back({file, number, "a round is written \"clue phrase | ANSWER\" with exactly one '|'"});
      return;
    }
    // Both sides are trimmed, so "big cat | LION " gives the clue "big cat" and the answer "LION".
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
    // Clue and answer are both checked before deciding, so faults in both are reported together.
    if (good) rounds.push_back(std::move(round));
  }, [&](int number, std::string_view comment) {
    // "#1 hit single | ..." reads as a round, yet the '#' makes it a
    // comment; a comment proper has a blank after the '#'.
    if (comment.size() > 1 && comment[1] != ' ' && comment[1] != '\t' && comment[1] != '#' &&
        comment.find('|') != std::string_view::npos) {
      // This is only a warning: the line stays a comment, is neither parsed nor counted, and "##"
      // or "# " lines are not flagged.
      problems.push_back({file, number,
                          "this round is not played: its line starts with \"#\", which makes it a comment; a clue "
                          "cannot start with \"#\", so reword it (or write \"# \" to keep the line as a comment)",
                          Severity::Warning});
    }
  });
  CountRounds(roundLines, BonusRoundCount, "bonus", file, problems);
  return rounds;
}

// Problems and the file name are thrown away, because this only guesses the kind of source.
bool LooksLikeBonusSource(std::string_view text) {
  Problems ignored;
  int rounds = 0;
  int withBar = 0;
  ForEachContentLine(text, "", ignored, [&](int, std::string_view line) {
    ++rounds;
    withBar += line.find('|') != std::string_view::npos;
  });
  // More than half of the content lines must hold a '|'. For example, 3 of 5 lines gives 6 > 5,
  // which is true, while 2 of 4 gives 4 > 4, which is false. A text with no content lines is never
  // a bonus source.
  return rounds > 0 && withBar * 2 > rounds;
}

}  // namespace daradazev::pack
