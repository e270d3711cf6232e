// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/answer_overlap.h"

#include <algorithm>
#include <string_view>

#include "pack/clue_giveaway.h"
#include "pack/content_rules.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

// Shorter than this, a word inside a clue's word is mostly chance ("arm"
// in "farmer").
constexpr std::size_t HeldLength = 4;
// Two words that share this many first letters count as tied even when neither is the other plus
// an ending (TRAINS, TRAINEE); it is also the longest shared start the early exit in WordsTie lets
// past.
constexpr std::size_t SharedStart = 5;
// Words of a bonus answer shorter than this are never set against other answers.
constexpr std::size_t BonusWordLength = 3;
// Two words of a round ending alike in this many letters give a solver the
// end of the second (HOLIDAY, BIRTHDAY).
constexpr std::size_t SharedEnding = 3;

// Endings that make one word of another, each as added to the word.
constexpr std::string_view Suffixes[] = {"S",   "ES",   "Y",    "LY",  "ER",   "ERS", "EST", "ED",
                                         "ING", "INGS", "NESS", "FUL", "LESS", "MENT", "ISH", "ITY",
                                         "ION", "IONS", "ANCE", "ENCE", "AL",  "IAN", "IST", "DOM"};

// Only A, E, I, O and U count, so a final Y is treated as a consonant by the spelling rules below.
bool IsVowel(char c) { return std::string_view("AEIOU").find(c) != std::string_view::npos; }

// The suffix that makes `longer` of `shorter`, spelled as English spells
// it (BAKE and BAKING, HAPPY and HAPPINESS, STOP and STOPPED), if any.
std::string_view SuffixBetween(const std::string& shorter, const std::string& longer) {
  // The first entry of Suffixes whose spelling rule matches is returned, so the list's order
  // decides which suffix a pair is reported with.
  for (std::string_view suffix : Suffixes) {
    const std::string s(suffix);
    if (longer == shorter + s) return suffix;
    // Before a vowel the shorter word may lose a final E (BAKE, BAKING), turn a final Y into I
    // (HAPPY, HAPPIEST) or double a final consonant (STOP, STOPPED).
    if (shorter.size() >= 2 && IsVowel(s.front())) {
      const std::string stem = shorter.substr(0, shorter.size() - 1);
      if (shorter.back() == 'E' && longer == stem + s) return suffix;
      if (shorter.back() == 'Y' && longer == stem + "I" + s) return suffix;
      if (!IsVowel(shorter.back()) && longer == shorter + shorter.back() + s) return suffix;
    }
    // A consonant doubles before -Y as before a vowel (PIG, PIGGY).
    if (s == "Y" && shorter.size() >= 2 && !IsVowel(shorter.back()) && longer == shorter + shorter.back() + s) {
      return suffix;
    }
    if (shorter.back() == 'Y' && !IsVowel(s.front()) && longer == shorter.substr(0, shorter.size() - 1) + "I" + s) {
      return suffix;
    }
  }
  // An empty view means no suffix links the two words.
  return {};
}

// One answer word with its line index in its own list, which list it came from and its round, the
// index divided by that list's lines per round.
struct Answer {
  std::string word;
  std::size_t index = 0;  // its line
  bool daily = false;
  std::size_t round = 0;
};

// Gathers every answer the checks compare: each daily answer whole, and each bonus answer split
// into words, upper-cased, with short and small words dropped.
std::vector<Answer> AnswersOf(const std::vector<std::string>& daily, int dailyRounds,
                              const std::vector<std::string>& bonus, int bonusRounds) {
  std::vector<Answer> answers;
  // Only whole rounds' worth of lines are read, and never past the list's end, so a short file is
  // not read out of range.
  const std::size_t dailyChecked = std::min(daily.size(), static_cast<std::size_t>(dailyRounds) * DailyLinesPerRound);
  // Daily answers stand at odd indices, after each clue.
  for (std::size_t a = 1; a < dailyChecked; a += 2) answers.push_back({daily[a], a, true, a / DailyLinesPerRound});
  const std::size_t bonusChecked = std::min(bonus.size(), static_cast<std::size_t>(bonusRounds) * BonusLinesPerRound);
  // Bonus answers stand on the third line of each group of three, indices 2, 5, 8 and on.
  for (std::size_t a = 2; a < bonusChecked; a += 3) {
    for (std::string_view word : WordsOf(bonus[a])) {
      const std::string upper = Upper(word);
      if (upper.size() < BonusWordLength || IsSmallWord(upper)) continue;
      answers.push_back({upper, a, false, a / BonusLinesPerRound});
    }
  }
  return answers;
}

// Names the other place as "line N" when it is in the same file as the warning, and as "file:N"
// otherwise.
std::string LineOf(const Place& place, const Place& from) {
  return place.file == from.file ? "line " + std::to_string(place.line)
                                 : place.file + ":" + std::to_string(place.line);
}

}  // namespace

// Says, as a phrase for a warning, how two words give each other away, or returns empty when they
// do not; the result does not depend on which word comes first.
std::string WordsTie(const std::string& word, const std::string& other) {
  if (word == other) return "they are the same word";
  const bool longer = word.size() > other.size();
  const std::string& shortWord = longer ? other : word;
  const std::string& longWord = longer ? word : other;
  // Every tie keeps all but the last letter of the shorter word, or five:
  // most pairs part sooner, and a whole pack has many pairs.
  const auto parted = std::mismatch(shortWord.begin(), shortWord.end(), longWord.begin()).first - shortWord.begin();
  // CAT and DOG part at index 0, and 0 + 1 < 3, so the pair is dropped at once; BAKE and BAKING
  // part at index 3, where 3 + 1 is not below 4, so the suffix test still runs.
  if (static_cast<std::size_t>(parted) + 1 < shortWord.size() && static_cast<std::size_t>(parted) < SharedStart) {
    return {};
  }
  // SuffixBetween reads the shorter word's last letter, so an empty word never reaches it.
  if (!shortWord.empty()) {
    const std::string_view suffix = SuffixBetween(shortWord, longWord);
    if (!suffix.empty()) return "one is the other plus \"" + std::string(suffix) + "\"";
  }
  // Below HeldLength letters, a word that starts another is taken as chance.
  if (shortWord.size() >= HeldLength && longWord.compare(0, shortWord.size(), shortWord) == 0) {
    return "one begins with the other";
  }
  if (word.size() >= SharedStart && other.size() >= SharedStart &&
      word.compare(0, SharedStart, other, 0, SharedStart) == 0) {
    return "they share their first five letters " + Quoted(word.substr(0, SharedStart));
  }
  return {};
}

// Sets each answer against every earlier one, so each pair is looked at once and the warning is
// filed at the later answer's place, naming the earlier one's line.
Problems CheckAnswersApart(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                           const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace) {
  Problems problems;
  const std::vector<Answer> answers = AnswersOf(daily, dailyRounds, bonus, bonusRounds);
  auto placeOf = [&](const Answer& a) { return a.daily ? dailyPlace(a.index) : bonusPlace(a.index); };
  for (std::size_t j = 0; j < answers.size(); ++j) {
    const Answer& later = answers[j];
    for (std::size_t i = 0; i < j; ++i) {
      const Answer& earlier = answers[i];
      // Answers of the same kind in one round are never compared with each other; a daily and a
      // bonus answer of the same round still are.
      if (earlier.daily == later.daily && earlier.round == later.round) continue;
      // A repeated daily answer is an error of its own, and a bonus answer
      // holding a daily one has its own warning.
      if (earlier.word == later.word && (earlier.daily || later.daily)) continue;
      const std::string tie = WordsTie(later.word, earlier.word);
      if (tie.empty()) continue;
      // Two equal bonus answers from different rounds reach this point and are reported as "the
      // same word".
      const Place here = placeOf(later);
      problems.push_back({here.file, here.line,
                          "answers " + Quoted(later.word) + " and " + Quoted(earlier.word) + " (" +
                              LineOf(placeOf(earlier), here) + ") give each other away: " + tie,
                          Severity::Warning});
    }
  }
  return problems;
}

// Within each whole round, compares every pair of daily answers at odd offsets, each answer
// against the ones before it.
Problems CheckRoundEndings(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace) {
  Problems problems;
  const std::size_t checked = std::min(daily.size(), static_cast<std::size_t>(dailyRounds) * DailyLinesPerRound);
  // A trailing part of a round that does not fill DailyLinesPerRound lines is never checked.
  for (std::size_t start = 0; start + DailyLinesPerRound <= checked; start += DailyLinesPerRound) {
    for (std::size_t a = start + 3; a < start + DailyLinesPerRound; a += 2) {
      for (std::size_t b = start + 1; b < a; b += 2) {
        const std::string& word = daily[a];
        const std::string& other = daily[b];
        std::size_t shared = 0;
        while (shared < word.size() && shared < other.size() &&
               word[word.size() - 1 - shared] == other[other.size() - 1 - shared]) {
          ++shared;
        }
        if (shared < SharedEnding) continue;
        const Place here = dailyPlace(a);
        problems.push_back({here.file, here.line,
                            "answers " + Quoted(word) + " and " + Quoted(other) + " of one round share the ending " +
                                Quoted(std::string_view(word).substr(word.size() - shared)) +
                                ", so solving one hands over the end of the other",
                            Severity::Warning});
      }
    }
  }
  return problems;
}

// Looks through each bonus clue, one run of letters at a time, for any answer of four or more
// letters written inside one of its words.
Problems CheckCluesHoldNoAnswer(const std::vector<std::string>& daily, int dailyRounds, const PlaceOf& dailyPlace,
                                const std::vector<std::string>& bonus, int bonusRounds, const PlaceOf& bonusPlace) {
  Problems problems;
  std::vector<Answer> answers = AnswersOf(daily, dailyRounds, bonus, bonusRounds);
  const std::size_t bonusChecked = std::min(bonus.size(), static_cast<std::size_t>(bonusRounds) * BonusLinesPerRound);
  // A clue sits at indices 1, 4, 7 and on, and is checked only when the answer line after it lies
  // within the checked lines.
  for (std::size_t c = 1; c + 1 < bonusChecked; c += 3) {
    const std::string& clue = bonus[c];
    std::vector<std::string> named;
    std::size_t i = 0;
    // Each pass skips the characters that are not letters, then takes the next run of letters; a
    // clue that ends in other characters gives one last empty run, which no answer matches.
    while (i < clue.size()) {
      while (i < clue.size() && !IsLetter(clue[i])) ++i;
      const std::size_t begin = i;
      while (i < clue.size() && IsLetter(clue[i])) ++i;
      const std::string_view asWritten = std::string_view(clue).substr(begin, i - begin);
      const std::string upper = Upper(asWritten);
      for (const Answer& answer : answers) {
        // The clue's own bonus answer, on the line after it, is left out.
        if (answer.word.size() < HeldLength || (!answer.daily && answer.index == c + 1)) continue;
        if (upper.find(answer.word) == std::string::npos) continue;
        // Within one clue, each answer word is reported once, even when several of its words or
        // several answers hold it.
        if (std::find(named.begin(), named.end(), answer.word) != named.end()) continue;
        named.push_back(answer.word);
        const Place here = bonusPlace(c);
        problems.push_back({here.file, here.line,
                            "clue phrase holds the answer " + Quoted(answer.word) + " (" +
                                LineOf(answer.daily ? dailyPlace(answer.index) : bonusPlace(answer.index), here) +
                                ") in " + Quoted(asWritten) + ", so it gives that round away",
                            Severity::Warning});
      }
    }
  }
  return problems;
}

}  // namespace daradazev::pack
