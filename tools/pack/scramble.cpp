// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/scramble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "pack/unwanted_words.h"
#include "platform/basics/fnv1a.h"

namespace daradazev::pack {

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Random::Below(std::uint64_t bound) {
  // Reject the top sliver of the range that would favour small results.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t value;
  do {
    value = Next();
  } while (value >= limit);
  return value % bound;
}

std::uint64_t SeedOf(std::string_view text) { return Fnv1a64(text); }

std::vector<WordSpan> WordSpans(std::string_view text) {
  std::vector<WordSpan> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > begin) words.push_back({begin, i});
  }
  return words;
}

WordGiveaways GiveawaysOf(std::string_view scrambled, std::string_view word) {
  WordGiveaways found;
  const std::size_t n = word.size();
  found.same = scrambled == word;
  // A two-letter word has one other order, which is both its rotation and
  // its reversal; only longer words can avoid them.
  if (n >= 3 && !found.same) {
    for (std::size_t k = 1; k < n && !found.rotated; ++k) {
      found.rotated = scrambled.substr(0, n - k) == word.substr(k) && scrambled.substr(n - k) == word.substr(0, k);
    }
    found.reversed = std::equal(scrambled.begin(), scrambled.end(), word.rbegin(), word.rend());
  }
  // Longest common piece: run[j] is the length of the common piece ending
  // at word[i - 1] and scrambled[j - 1].
  std::vector<std::size_t> previous(n + 1, 0), current(n + 1, 0);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= scrambled.size(); ++j) {
      current[j] = word[i - 1] == scrambled[j - 1] ? previous[j - 1] + 1 : 0;
      if (current[j] > found.run) {
        found.run = current[j];
        found.runAt = j - current[j];
      }
    }
    std::swap(previous, current);
  }
  for (std::size_t i = 0; i < n && i < scrambled.size(); ++i) found.inPlace += word[i] == scrambled[i];
  found.unwanted = UnwantedWordIn(scrambled);
  return found;
}

std::size_t AllowedRun(std::string_view word, const WordGiveaways& best) {
  if (word.size() >= LongWord && best.run > FairRun) return FairRun + 1;
  return FairRun;
}

namespace {

bool OneLetterOnly(std::string_view word) {
  return word.find_first_not_of(word.front()) == std::string_view::npos;
}

// Smaller is fairer, compared in order: each rule outweighs all after it.
auto Unfairness(const WordGiveaways& g, std::size_t length) {
  const bool longWord = length >= LongWord;
  return std::tuple(g.same, g.unwanted.has_value(), g.rotated || g.reversed, g.run > (longWord ? FairRun + 1 : FairRun),
                    g.run > FairRun, g.run, g.inPlace);
}

// The fairest of many shuffles of one word. A word of one repeated letter
// is left alone (CanScramble keeps those out).
std::string ScrambleWord(std::string_view word, Random& random) {
  constexpr int Tries = 2000;
  std::string best(word);
  if (word.size() < 2 || OneLetterOnly(word)) return best;
  auto bestScore = Unfairness(GiveawaysOf(best, word), word.size());
  std::string candidate(word);
  for (int attempt = 0; attempt < Tries; ++attempt) {
    for (std::size_t i = candidate.size() - 1; i > 0; --i) {
      std::swap(candidate[i], candidate[random.Below(i + 1)]);
    }
    const auto score = Unfairness(GiveawaysOf(candidate, word), word.size());
    if (score < bestScore) {
      best = candidate;
      bestScore = score;
    }
    // Nothing beats no letter next to a neighbour it had and none in place.
    if (std::get<5>(bestScore) <= 1 && std::get<6>(bestScore) == 0 && !std::get<0>(bestScore) &&
        !std::get<1>(bestScore) && !std::get<2>(bestScore)) {
      break;
    }
  }
  // Astronomically rare, but a rotation always moves a word of two
  // different letters or more.
  if (best == word) {
    std::size_t k = 1;
    do best = std::string(word.substr(k)) + std::string(word.substr(0, k));
    while (best == word && ++k < word.size());
  }
  return best;
}

}  // namespace

bool CanScramble(std::string_view answer) {
  bool anyLongWord = false;
  for (auto [begin, end] : WordSpans(answer)) {
    if (end - begin < 2) continue;
    if (OneLetterOnly(answer.substr(begin, end - begin))) return false;
    anyLongWord = true;
  }
  return anyLongWord;
}

std::string Scramble(std::string_view answer) {
  Random random(SeedOf(answer));
  std::string scramble(answer);
  for (auto [begin, end] : WordSpans(answer)) {
    scramble.replace(begin, end - begin, ScrambleWord(answer.substr(begin, end - begin), random));
  }
  return scramble;
}

}  // namespace daradazev::pack
