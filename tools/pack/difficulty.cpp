// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pack/content_rules.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

// Formats a value with two decimals for warning text, so 6.5 shows as "6.50".
std::string Shown(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

}  // namespace

void WordLevels::AddList(std::string_view text) {
  // Reserves room on a guess of about one entry per ten bytes of text.
  levels_.reserve(levels_.size() + text.size() / 10);
  for (std::string_view line : SplitLines(text)) {
    const std::string_view entry = WithoutCarriageReturn(line);
    // Skips empty lines and any entry holding a byte outside a to z, such as a capital, digit or
    // apostrophe.
    if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      continue;
    }
    // try_emplace keeps a word's existing level, so a word listed again in a later, larger list
    // stays at its first, lower level.
    levels_.try_emplace(Upper(entry), lists_);
  }
  // Every call counts as one level, even if it added no word.
  ++lists_;
}

void WordLevels::AddWords(const std::vector<std::string>& capitals) {
  levels_.reserve(levels_.size() + capitals.size());
  for (const std::string& word : capitals) levels_.try_emplace(word, lists_);
  ++lists_;
}

// Starts one level past the last list, so a word found nowhere gets `lists_`.
int WordLevels::LevelOf(std::string_view capitals) const {
  int level = lists_;
  std::string form(capitals);
  auto lookUp = [&] {
    if (const auto found = levels_.find(form); found != levels_.end()) level = std::min(level, found->second);
  };
  lookUp();
  for (const std::string& ending : endings_) {
    // Resets the form to the bare word each time, so endings are tried one at a time and never
    // stack.
    form.assign(capitals).append(ending);
    lookUp();
  }
  return level;
}

double WordDifficulty(std::string_view capitals, const WordLevels& levels) {
  // A 6-letter word at level 2 scores 6 + 2.0 × 2 = 10.
  return static_cast<double>(capitals.size()) + RarityWeight * levels.LevelOf(capitals);
}

std::vector<double> RoundDifficulties(const std::vector<std::string>& daily, int rounds, const WordLevels& levels) {
  std::vector<double> difficulties;
  const std::size_t perRound = DailyLinesPerRound;
  // Stops at the first round without all eight lines, so the result may hold fewer than `rounds`
  // values.
  for (std::size_t r = 0; r < static_cast<std::size_t>(rounds) && (r + 1) * perRound <= daily.size(); ++r) {
    double sum = 0;
    // Scores only offsets 1, 3, 5 and 7 of each eight-line round, four words, and divides by
    // perRound / 2 = 4.
    for (std::size_t a = r * perRound + 1; a < (r + 1) * perRound; a += 2) sum += WordDifficulty(daily[a], levels);
    difficulties.push_back(sum / (perRound / 2));
  }
  return difficulties;
}

Problems CheckDifficultyCurve(const std::vector<double>& d, const PlaceOf& dailyPlace) {
  Problems problems;
  auto warn = [&](std::size_t round, std::string message) {
    // Places each warning at the round's offset-1 line, its first scored word.
    const Place place = dailyPlace(round * DailyLinesPerRound + 1);
    problems.push_back({place.file, place.line, std::move(message), Severity::Warning});
  };
  // Round 0 has no predecessor, so the loop starts at round 1.
  const std::size_t opening = std::min(d.size(), static_cast<std::size_t>(OpeningRounds));
  for (std::size_t r = 1; r < opening; ++r) {
    const std::string said = "round " + std::to_string(r + 1) + " has difficulty " + Shown(d[r]) + " after " +
                             Shown(d[r - 1]) + "; the first " + std::to_string(OpeningRounds) + " rounds rise gently";
    // With 7.00 before, a round below 6.75 or above 8.00 warns.
    if (d[r] < d[r - 1] - OpeningDrop) {
      warn(r, said + ", none easier than the one before by more than " + Shown(OpeningDrop));
    } else if (d[r] > d[r - 1] + OpeningStep) {
      warn(r, said + ", none harder than the one before by more than " + Shown(OpeningStep));
    }
  }
  for (std::size_t r = opening; r < d.size(); ++r) {
    double sum = 0;
    int count = 0;
    // Takes up to three rounds on each side, clipped at both ends of the list. The check on r
    // avoids an unsigned wrap below zero.
    for (std::size_t k = r >= Neighbors ? r - Neighbors : 0; k <= r + Neighbors && k < d.size(); ++k) {
      if (k == r) continue;
      sum += d[k];
      ++count;
    }
    if (count == 0) continue;
    const double mean = sum / count;
    if (std::abs(d[r] - mean) > FarFromNeighbors) {
      warn(r, "round " + std::to_string(r + 1) + " has difficulty " + Shown(d[r]) + ", " +
                  (d[r] > mean ? "far harder" : "far easier") + " than its neighbors (" + Shown(mean) +
                  " on average); at most " + Shown(FarFromNeighbors) + " apart");
    }
  }
  return problems;
}

// German needs 10 letters to be long; every other language needs 9.
std::size_t LongWordLength(Language language) { return language == Language::German ? 10 : 9; }

Problems CheckHardWordsApart(const std::vector<std::string>& daily, int rounds, const WordLevels& levels,
                             Language language, const PlaceOf& dailyPlace) {
  const std::size_t longLength = LongWordLength(language);
  Problems problems;
  const std::size_t perRound = DailyLinesPerRound;
  for (std::size_t r = 0; r < static_cast<std::size_t>(rounds) && (r + 1) * perRound <= daily.size(); ++r) {
    std::string hard;
    for (std::size_t a = r * perRound + 1; a < (r + 1) * perRound; a += 2) {
      const std::string& word = daily[a];
      const bool isLong = word.size() >= longLength;
      if (!isLong && !levels.IsRare(word)) continue;
      const std::string why = Quoted(word) + (isLong ? " (long)" : " (rare)");
      // The first hard word only records itself. Each later one warns at its own line and names
      // all hard words before it, so three hard words give two warnings.
      if (hard.empty()) {
        hard = why;
        continue;
      }
      const Place place = dailyPlace(a);
      problems.push_back({place.file, place.line,
                          "round " + std::to_string(r + 1) + " holds " + why + " beside " + hard +
                              "; a round has at most one long or rare word",
                          Severity::Warning});
      hard += ", " + why;
    }
  }
  return problems;
}

}  // namespace daradazev::pack
