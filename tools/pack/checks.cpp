// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "pack/clue_giveaway.h"
#include "pack/content_rules.h"
#include "pack/fair_scramble.h"
#include "pack/scramble.h"
#include "pack/text.h"
#include "pack/language.h"
#include "pack/word_list.h"

namespace daradazev::pack {

namespace {

// std::all_of is true for empty text, so callers test for emptiness on their own.
bool AllOf(std::string_view text, bool (*allowed)(char)) {
  return std::all_of(text.begin(), text.end(), allowed);
}

// What counts as a capital is IsAnswerLetter's decision, not a fixed A to Z range.
bool Capital(char c) { return IsAnswerLetter(c); }
bool CapitalOrBlank(char c) { return Capital(c) || c == ' '; }

// Joins with ", ". For example, {"TEA", "EAT"} gives "TEA, EAT", and an empty vector gives "".
std::string JoinWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
  return out;
}

// Renders a place as "file:line", for example "daily.txt:12".
std::string Where(const Place& place) { return place.file + ":" + std::to_string(place.line); }

// Where an earlier line stands, said from the point of view of a later one:
// "line 12" in the same file, "other.txt:12" elsewhere.
std::string LineName(const Place& earlier, const Place& later) {
  return earlier.file == later.file ? "line " + std::to_string(earlier.line) : Where(earlier);
}

// Binds the problem list to the index-to-place mapping, so checks report by line index and never
// build a Place themselves. Severity defaults to Error.
class Reporter {
 public:
  Reporter(Problems& problems, const PlaceOf& place) : problems_(problems), place_(place) {}
  void operator()(std::size_t index, std::string message, Severity severity = Severity::Error) {
    Place where = place_(index);
    problems_.push_back({std::move(where.file), where.line, std::move(message), severity});
  }

 private:
  // Both members are references, so a Reporter must not outlive the Problems or the PlaceOf it was
  // made with.
  Problems& problems_;
  const PlaceOf& place_;
};

}  // namespace

PlaceOf FileLines(const std::string& file) {
  return [file](std::size_t index) { return Place{file, static_cast<int>(index) + 1}; };
}

Problems CheckFileLayout(std::string_view bytes, int expectedLines, std::size_t capacity, const std::string& file) {
  Problems problems;
  int count = 0;
  for (std::string_view whole : SplitLines(bytes)) {
    ++count;
    // Lines past the expected count are only counted, for the total reported below, and not
    // inspected.
    if (count > expectedLines) continue;
    const std::string_view line = WithoutCarriageReturn(whole);
    // A carriage return still present after WithoutCarriageReturn sits inside the line, and each
    // such line is reported once.
    if (line.find('\r') != std::string_view::npos) {
      problems.push_back({file, count, "line holds a carriage return, which the game drops"});
    }
    // The length leaves out the remaining carriage returns, as the game drops them. For example,
    // "AB\rC" has length 3.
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

int DistinctRounds(const std::vector<std::string>& lines, int linesPerRound, int rounds) {
  const auto total = std::min(lines.size(), static_cast<std::size_t>(rounds * linesPerRound));
  // Tries each period from one round up and returns the first for which every checked line equals
  // the line one period earlier. For example, a 40-round source repeated to fill the pack gives
  // 40. With one round of lines or fewer, nothing is compared and 1 is returned.
  for (int period = 1; period < rounds; ++period) {
    const auto step = static_cast<std::size_t>(period * linesPerRound);
    bool repeats = true;
    for (std::size_t i = step; repeats && i < total; ++i) repeats = lines[i] == lines[i - step];
    if (repeats) return period;
  }
  return rounds;
}

Problems RepeatedRounds(const std::vector<std::string>& lines, int linesPerRound, int rounds, int distinct,
                        const char* kind, const std::string& file) {
  // A clean repetition has already been reported as such, so nothing more is said here.
  if (distinct < rounds) return {};
  std::set<std::vector<std::string>> seen;
  const auto per = static_cast<std::size_t>(linesPerRound);
  // Collects each complete round as a vector of its lines, stopping at the last round fully
  // present.
  for (std::size_t round = 0; round < static_cast<std::size_t>(rounds) && (round + 1) * per <= lines.size(); ++round) {
    seen.emplace(lines.begin() + static_cast<std::ptrdiff_t>(round * per),
                 lines.begin() + static_cast<std::ptrdiff_t>((round + 1) * per));
  }
  if (seen.size() >= static_cast<std::size_t>(rounds)) return {};
  return {{file, 0,
           "has " + std::to_string(seen.size()) + " different " + kind + " rounds, needs " + std::to_string(rounds) +
               "; the others repeat them, but not in one unbroken order (a pack from a short source, edited by "
               "hand?), so every repeat is named below"}};
}

Problems CheckDailyLines(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                         const WordList* words, const ScreenWords* screen) {
  Problems problems;
  Reporter report(problems, place);
  // Anagram key -> the first answer with it and its index.
  std::map<std::string, std::pair<std::string, std::size_t>> seen;
  // checked covers the rounds asked for, while allRounds covers every round of the pack. Lines
  // between them repeat the checked rounds.
  const std::size_t checked = std::min(lines.size(), static_cast<std::size_t>(rounds) * DailyLinesPerRound);
  const std::size_t allRounds = static_cast<std::size_t>(DailyRoundCount) * DailyLinesPerRound;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // Spare lines past allRounds are still checked for text, as are all checked lines. For
    // example, with 40 rounds asked for, indexes from 40 * DailyLinesPerRound up to allRounds are
    // skipped.
    if (index >= checked && index < allRounds) continue;  // repeats of the rounds checked
    if (auto fault = NonTextFault(lines[index])) report(index, "line is " + *fault);
  }
  // The two spare lines after the last round: the fourth word of a game
  // started at line 1019. Empty, that word shows empty and its answer can
  // never be typed.
  if (lines.size() >= allRounds + 2) {
    const std::string& scramble = lines[allRounds];
    const std::string& answer = lines[allRounds + 1];
    if (scramble.empty() && answer.empty()) {
      report(allRounds + 1,
             "the spare lines after the last round are empty, so a game started at line " +
                 std::to_string(allRounds - DailyLinesPerRound + 3) +
                 " shows an empty fourth word; build the pack again to fill them with a word",
             Severity::Warning);
    } else if (!NonTextFault(scramble) && !NonTextFault(answer)) {
      // The checks run in order: answer first, then the scramble's letters, then how the scramble
      // relates to its answer. Only the first fault found is reported.
      if (auto fault = DailyAnswerFault(answer)) {
        report(allRounds + 1, *fault);
      } else if (!AllOf(scramble, Capital) || scramble.empty()) {
        report(allRounds, "scramble " + Quoted(scramble) + " must be " + AnswerLettersName() + " only");
      } else if (auto fault = ScrambleFault(scramble, answer)) {
        report(allRounds, *fault);
      }
    }
  }
  // Walks scramble and answer pairs. The bound s + 1 < checked ensures the answer line exists.
  for (std::size_t s = 0; s + 1 < checked; s += 2) {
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
    // An empty scramble must be rejected here because AllOf accepts empty text.
    if (scrambleGood && (scramble.empty() || !AllOf(scramble, Capital))) {
      report(s, "scramble " + Quoted(scramble) + " must be " + AnswerLettersName() + " only");
      scrambleGood = false;
    }
    // Without a good answer, no scramble, anagram or word-list rule runs. A bad scramble alone
    // still lets the answer be checked.
    if (!answerGood) continue;
    if (scrambleGood) {
      if (auto fault = ScrambleFault(scramble, answer)) {
        report(s, *fault);
      } else {
        // Giveaways are looked for only when the scramble is a valid arrangement of its answer.
        for (std::string& giveaway : ScrambleGiveaways(scramble, answer, screen)) {
          report(s, giveaway, Severity::Warning);
        }
      }
    }
    // The map keeps the first answer with a given key, together with its line index s + 1.
    auto [where, fresh] = seen.try_emplace(AnagramKey(answer), answer, s + 1);
    if (!fresh) {
      const auto& [other, otherIndex] = where->second;
      const std::string otherLine = LineName(place(otherIndex), place(s + 1));
      if (other == answer) {
        // Said once, here; what the word list says of it was said there.
        report(s + 1, "answer " + Quoted(answer) + " repeats " + otherLine);
        // Skipping here keeps the word-list warnings from being repeated for the second copy of an
        // answer.
        continue;
      }
      report(s + 1, "answer " + Quoted(answer) + " is an anagram of " + Quoted(other) + " on " + otherLine,
             Severity::Warning);
    }
    // Without a word list, both the membership and the other-solutions warnings are left out.
    if (words) {
      if (!words->Contains(answer)) {
        report(s + 1, "answer " + Quoted(answer) + " is not in the word list", Severity::Warning);
      }
      const auto others = words->OtherAnagrams(answer);
      if (!others.empty()) {
        report(s + 1, "answer " + Quoted(answer) + " has other solutions in the word list: " + JoinWords(others),
               Severity::Warning);
      }
    }
  }
  return problems;
}

Problems CheckBonusLines(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                         const ScreenWords* screen) {
  Problems problems;
  Reporter report(problems, place);
  std::map<std::string, std::size_t> seen;  // answer -> its index
  const std::size_t checked = std::min(lines.size(), static_cast<std::size_t>(rounds) * BonusLinesPerRound);
  // Each round spans three lines: scramble at s, clue at s + 1 and answer at s + 2. A trailing
  // partial round is not checked.
  for (std::size_t s = 0; s + 2 < checked; s += 3) {
    const std::string& scramble = lines[s];
    const std::string& clue = lines[s + 1];
    const std::string& answer = lines[s + 2];
    bool clueGood = false;
    // The clue must pass ClueFault first. Only then is it tested for whether it can be stored,
    // with StorageFault's second argument set to true.
    if (auto fault = ClueFault(clue)) {
      report(s + 1, *fault);
    } else if (auto storage = StorageFault(clue, true)) {
      report(s + 1, "clue phrase " + *storage);
    } else {
      clueGood = true;
    }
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
      report(s, "scramble " + Quoted(scramble) + " must be " + AnswerLettersName() + " and blanks only");
      scrambleGood = false;
    }
    if (answerGood && scrambleGood) {
      if (auto fault = ScrambleFault(scramble, answer)) {
        report(s, *fault);
      } else {
        for (std::string& giveaway : ScrambleGiveaways(scramble, answer, screen)) {
          report(s, giveaway, Severity::Warning);
        }
      }
    }
    // ClueGiveaway runs only on a good clue and a good answer, so its warning never piles onto an
    // error in either.
    if (answerGood && clueGood) {
      if (auto giveaway = ClueGiveaway(clue, answer)) report(s + 1, *giveaway, Severity::Warning);
    }
    if (answerGood) {
      // Unlike the daily table, only exact repeats are reported here, and they are reported as
      // errors.
      auto [where, fresh] = seen.try_emplace(answer, s + 2);
      if (!fresh) report(s + 2, "answer " + Quoted(answer) + " repeats " + LineName(place(where->second), place(s + 2)));
    }
  }
  return problems;
}

Problems CheckShortWordScrambles(const std::vector<std::string>& lines, int rounds, const PlaceOf& place,
                                 const ScreenWords* screen) {
  struct Seen {
    std::size_t first = 0;  // the line of its first round
    std::set<std::string> orders;
    int rounds = 0;
  };
  std::map<std::string, Seen> seen;
  const std::size_t checked = std::min(lines.size(), static_cast<std::size_t>(rounds) * BonusLinesPerRound);
  for (std::size_t s = 0; s + 2 < checked; s += 3) {
    const std::string& scramble = lines[s];
    const std::string& answer = lines[s + 2];
    // Word spans are taken from the answer and cut from the scramble at the same positions, which
    // needs equal lengths.
    if (scramble.size() != answer.size()) continue;  // an error of its own
    for (const WordSpan span : WordSpans(answer)) {
      const std::string word = answer.substr(span.begin, span.end - span.begin);
      // Single letters, and words of ShortWordBelow letters or more, are skipped.
      if (word.size() < 2 || word.size() >= ShortWordBelow) continue;
      auto [at, fresh] = seen.try_emplace(word);
      if (fresh) at->second.first = s;
      at->second.orders.insert(scramble.substr(span.begin, span.end - span.begin));
      // Counts each occurrence, so a word appearing twice in one answer adds two. For example,
      // "OF" scrambled "FO" in two rounds gives orders {"FO"} and rounds 2.
      ++at->second.rounds;
    }
  }
  Problems problems;
  Reporter report(problems, place);
  for (const auto& [word, found] : seen) {
    // A warning needs at least two occurrences, all with the same order.
    if (found.rounds < 2 || found.orders.size() > 1) continue;
    const std::string& order = *found.orders.begin();
    std::vector<std::string> others;
    for (std::string& clean : FairestOrders(word, screen)) {
      if (clean != order) others.push_back(std::move(clean));
    }
    // When FairestOrders offers nothing but the order already used, there is nothing better to
    // build, so no warning is given.
    if (others.empty()) continue;
    report(found.first,
           "the word " + Quoted(word) + " is scrambled " + Quoted(order) + " in all " + std::to_string(found.rounds) +
               " bonus rounds that hold it, so a solver learns it by heart; it has other orders as fair (" +
               JoinWords(others) + "): build the pack again",
           Severity::Warning);
  }
  return problems;
}

Problems CheckBonusAgainstDaily(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                                const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace) {
  Problems problems;
  Reporter report(problems, bonusPlace);
  // The keys are views into `daily`, which must outlive the map. try_emplace keeps the first index
  // when an answer appears twice.
  std::map<std::string_view, std::size_t> answers;  // daily answer -> its index
  const std::size_t dailyChecked = std::min(daily.size(), static_cast<std::size_t>(dailyRounds) * DailyLinesPerRound);
  // Daily answers sit at odd indexes, each after its scramble.
  for (std::size_t a = 1; a < dailyChecked; a += 2) answers.try_emplace(daily[a], a);
  const std::size_t bonusChecked = std::min(bonus.size(), static_cast<std::size_t>(bonusRounds) * BonusLinesPerRound);
  // Bonus answers sit at index 2 of each three-line round.
  for (std::size_t a = 2; a < bonusChecked; a += 3) {
    std::vector<std::string_view> named;
    for (std::string_view word : WordsOf(bonus[a])) {
      const auto found = answers.find(word);
      // A daily word appearing more than once in a bonus answer is reported only once for that
      // answer.
      if (found == answers.end() || std::find(named.begin(), named.end(), word) != named.end()) continue;
      named.push_back(word);
      report(a,
             "bonus answer " + Quoted(bonus[a]) + " holds the daily answer " + Quoted(word) + " (" +
                 Where(dailyPlace(found->second)) + "), so one gives the other away",
             Severity::Warning);
    }
  }
  return problems;
}

void SortForAuthor(Problems& problems, const std::vector<std::string>& fileOrder) {
  // Ranks each problem by file position, then by line. A file missing from fileOrder gets the rank
  // fileOrder.size(), so such files follow the listed ones and are mixed together by line.
  auto rank = [&](const Problem& p) {
    const auto at = std::find(fileOrder.begin(), fileOrder.end(), p.file);
    return std::pair(at - fileOrder.begin(), p.line);
  };
  // The sort is stable, so problems with the same file and line keep the order in which the checks
  // reported them.
  std::stable_sort(problems.begin(), problems.end(),
                   [&](const Problem& a, const Problem& b) { return rank(a) < rank(b); });
}

}  // namespace daradazev::pack
