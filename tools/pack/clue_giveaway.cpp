// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/clue_giveaway.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pack/content_rules.h"
#include "pack/language.h"
#include "pack/text.h"

namespace daradazev::pack {

bool IsSmallWord(std::string_view word) {
  static constexpr std::string_view Small[] = {"THE", "AND", "FOR", "BUT", "NOT", "ARE", "WAS", "HAS", "HAD", "ITS",
                                               "YOU", "ALL", "HER", "HIS", "HIM", "WHO", "CAN", "ANY", "OUR", "NOR",
                                               "YET", "OFF", "OUT", "FROM", "WITH", "INTO", "ONTO", "THAT", "THIS"};
  static constexpr std::string_view GermanSmall[] = {
      "DER", "DIE", "DAS", "DEN", "DEM", "DES", "EIN", "EINE", "EINER", "EINEN", "EINEM", "UND", "ODER", "MIT",
      "VON", "ZUM", "ZUR", "AUF", "AUS", "F\xDCR", "IST", "SIE", "WER", "WIE", "WAS", "HAT", "SICH", "NICHT", "ALLE"};
  if (PackLanguage() == Language::German) {
    return std::find(std::begin(GermanSmall), std::end(GermanSmall), word) != std::end(GermanSmall);
  }
  return std::find(std::begin(Small), std::end(Small), word) != std::end(Small);
}

namespace {

// A stem this short inside a longer word is mostly chance ("tea" in
// STEAM); shorter ones count only as whole words.
constexpr std::size_t PieceLength = 4;
constexpr std::size_t WordLength = 3;

// The text's words: runs of Latin-1 letters in either case, upper-cased,
// each with how it stands in the text.
struct Word {
  std::string upper;
  std::string_view asWritten;
};
std::vector<Word> LetterWords(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !IsLetter(text[i])) ++i;
    const std::size_t begin = i;
    std::string upper;
    while (i < text.size() && IsLetter(text[i])) upper += UpperLetter(text[i++]);
    if (!upper.empty()) words.push_back({std::move(upper), text.substr(begin, i - begin)});
  }
  return words;
}

bool EndsWith(std::string_view word, std::string_view end) {
  return word.size() > end.size() && word.substr(word.size() - end.size()) == end;
}

bool DoubledEnd(std::string_view stem) {
  return stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2] &&
         std::string_view("AEIOU").find(stem.back()) == std::string_view::npos;
}

// The umlaut of a plural or a small form taken back (BÄUME, BAUM), so
// the stems of both meet.
std::string WithoutUmlauts(std::string word) {
  for (char& c : word) {
    if (c == '\xC4') c = 'A';
    if (c == '\xD6') c = 'O';
    if (c == '\xDC') c = 'U';
  }
  return word;
}

// The German forms a word may come from: BÄUME gives BAUM, KINDERN gives
// KIND, HASEN gives HASE. Rough, as for English.
std::vector<std::string> GermanStems(const std::string& word) {
  std::vector<std::string> stems{word};
  for (const std::string& form : {word, WithoutUmlauts(word)}) {
    if (form != word) stems.push_back(form);
    for (std::string_view suffix : {"ERN", "ERS", "EN", "ER", "ES", "E", "N", "S", "CHEN", "LEIN"}) {
      if (!EndsWith(form, suffix)) continue;
      std::string stem = form.substr(0, form.size() - suffix.size());
      if (stem.size() >= WordLength) stems.push_back(std::move(stem));
    }
  }
  std::stable_sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return stems;
}

// The word and the forms it may come from: SCARES gives SCARE, SPINNING
// gives SPIN, FERRIES gives FERRY. Rough, as English is, but it only has to
// catch a clue leaning on its answer.
std::vector<std::string> Stems(const std::string& word) {
  if (PackLanguage() == Language::German) return GermanStems(word);
  std::vector<std::string> stems{word};
  // Plurals no suffix rule reaches.
  static constexpr std::pair<std::string_view, std::string_view> Irregular[] = {
      {"TEETH", "TOOTH"}, {"FEET", "FOOT"},   {"GEESE", "GOOSE"},      {"MICE", "MOUSE"},   {"MEN", "MAN"},
      {"WOMEN", "WOMAN"}, {"CHILDREN", "CHILD"}, {"LEAVES", "LEAF"}, {"KNIVES", "KNIFE"}, {"WOLVES", "WOLF"},
      {"LIVES", "LIFE"},  {"OXEN", "OX"}};
  for (const auto& [plural, single] : Irregular) {
    if (word == plural) stems.emplace_back(single);
  }
  auto cut = [&](std::size_t letters, std::string_view add = {}) {
    std::string stem = word.substr(0, word.size() - letters) + std::string(add);
    if (stem.size() >= WordLength) stems.push_back(std::move(stem));
  };
  if (EndsWith(word, "IES")) cut(3, "Y");
  if (EndsWith(word, "ES")) cut(2);
  if (EndsWith(word, "S") && !EndsWith(word, "SS")) cut(1);
  for (std::string_view suffix : {"ING", "ED", "ER", "ERS"}) {
    if (!EndsWith(word, suffix)) continue;
    cut(suffix.size());
    cut(suffix.size(), "E");
    if (DoubledEnd(std::string_view(word).substr(0, word.size() - suffix.size()))) cut(suffix.size() + 1);
  }
  if (EndsWith(word, "LY")) cut(2);
  // The longest form found is the one to name.
  std::stable_sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return stems;
}

// The stem of `clue` that gives `answer` away, if any.
std::optional<std::string> SharedStem(const std::string& clue, const std::string& answer) {
  const auto clueStems = Stems(clue);
  const auto answerStems = Stems(answer);
  for (const std::string& c : clueStems) {
    for (const std::string& a : answerStems) {
      if (c == a && !IsSmallWord(c)) return c;
    }
  }
  // A stem that is a piece of the other word: SCARE in SCARECROW, FALL in
  // WATERFALL.
  for (const std::string& c : clueStems) {
    if (c.size() >= PieceLength && answer.find(c) != std::string::npos) return c;
  }
  for (const std::string& a : answerStems) {
    if (a.size() >= PieceLength && clue.find(a) != std::string::npos) return a;
  }
  // A shorter stem at the start of the other word is its first part, not
  // chance: "hopping" gives HOP, the start of HOPSCOTCH.
  auto begins = [](const std::string& word, const std::string& stem) {
    return stem.size() >= WordLength && word.size() > stem.size() && word.compare(0, stem.size(), stem) == 0 &&
           !IsSmallWord(stem);
  };
  for (const std::string& c : clueStems) {
    if (begins(answer, c)) return c;
  }
  for (const std::string& a : answerStems) {
    if (begins(clue, a)) return a;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ClueGiveaway(std::string_view clue, std::string_view answer) {
  std::string held;
  for (const Word& clueWord : LetterWords(clue)) {
    if (clueWord.upper.size() < WordLength) continue;
    for (const Word& answerWord : LetterWords(answer)) {
      if (answerWord.upper.size() < WordLength) continue;
      if (auto stem = SharedStem(clueWord.upper, answerWord.upper)) {
        held += (held.empty() ? "" : ", ") + Quoted(clueWord.asWritten) + " (" + *stem + ")";
        break;
      }
    }
  }
  if (held.empty()) return std::nullopt;
  return "clue phrase gives away its answer " + Quoted(answer) + ": it holds " + held;
}

}  // namespace daradazev::pack
