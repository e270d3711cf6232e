// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/scramble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "pack/screen_words.h"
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

std::size_t AdjacentSwaps(std::string_view from, std::string_view to) {
  // Each letter of `to` is taken from the first unused place of that letter
  // in `from`, which keeps equal letters in order and so needs the fewest
  // swaps; those are the inversions of the places taken.
  std::vector<std::size_t> places;
  std::vector<bool> used(from.size(), false);
  for (char c : to) {
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (!used[i] && from[i] == c) {
        used[i] = true;
        places.push_back(i);
        break;
      }
    }
  }
  std::size_t swaps = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = i + 1; j < places.size(); ++j) swaps += places[i] > places[j];
  }
  return swaps;
}

std::optional<std::size_t> NearSwapsFor(std::size_t length) {
  if (length >= NearWord) return NearSwaps;
  if (length >= NearWordShort) return NearSwapsShort;
  return std::nullopt;
}

namespace {

// The longest piece of `word` found in `text`: where it starts in `text`
// and how long it is.
std::pair<std::size_t, std::size_t> LongestCommonPiece(std::string_view text, std::string_view word) {
  // run[j] is the length of the common piece ending at word[i - 1] and
  // text[j - 1].
  std::size_t at = 0, longest = 0;
  std::vector<std::size_t> previous(text.size() + 1, 0), current(text.size() + 1, 0);
  for (std::size_t i = 1; i <= word.size(); ++i) {
    for (std::size_t j = 1; j <= text.size(); ++j) {
      current[j] = word[i - 1] == text[j - 1] ? previous[j - 1] + 1 : 0;
      if (current[j] > longest) {
        longest = current[j];
        at = j - current[j];
      }
    }
    std::swap(previous, current);
  }
  return {at, longest};
}

bool IsRotationOf(std::string_view text, std::string_view word, std::size_t from) {
  const std::size_t n = word.size();
  for (std::size_t k = from; k < n; ++k) {
    if (text.substr(0, n - k) == word.substr(k) && text.substr(n - k) == word.substr(0, k)) return true;
  }
  return false;
}

}  // namespace

WordGiveaways GiveawaysOf(std::string_view scrambled, std::string_view word, const ScreenWords* screen) {
  WordGiveaways found;
  const std::size_t n = word.size();
  found.same = scrambled == word;
  // A two-letter word has one other order, which is both its rotation and
  // its reversal; only longer words can avoid them. A word of three letters
  // has no order that is not its reversal rotated, so that rule waits for
  // four.
  const std::string reversal(word.rbegin(), word.rend());
  if (n >= 3 && !found.same && scrambled.size() == n) {
    found.rotated = IsRotationOf(scrambled, word, 1);
    found.reversed = scrambled == reversal;
    found.turned = n >= TurnedWord && !found.reversed && IsRotationOf(scrambled, reversal, 1);
    found.swaps = std::min(AdjacentSwaps(scrambled, word), AdjacentSwaps(scrambled, reversal));
    const auto nearSwaps = NearSwapsFor(n);
    found.near = nearSwaps && found.swaps <= *nearSwaps;
    if (screen && scrambled != word) {
      found.reads = screen->ReadsAs(scrambled);
      found.misspelling = screen->IsMisspelling(scrambled);
    }
  }
  std::tie(found.runAt, found.run) = LongestCommonPiece(scrambled, word);
  std::tie(found.backRunAt, found.backRun) = LongestCommonPiece(scrambled, reversal);
  for (std::size_t i = 0; i < n && i < scrambled.size(); ++i) found.inPlace += word[i] == scrambled[i];
  found.unwanted = UnwantedWordIn(scrambled);
  return found;
}

bool IsClean(const WordGiveaways& found) {
  return !found.same && !found.unwanted && !found.rotated && !found.reversed && !found.turned && !found.near &&
         !found.reads && found.run <= FairRun && found.backRun < BackwardRun;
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
// Every order of a short word (AND, THE) is its reversal rotated and most
// are its rotation or reversal; there a word on screen is the worse fault.
auto Faults(const WordGiveaways& g, std::size_t length) {
  const bool longWord = length >= LongWord;
  const bool shortWord = length < ShortWordBelow;
  // A long word may keep one letter more in a row, either way, where its
  // letters leave no choice (seven A's and two B's).
  return std::tuple(g.same, g.unwanted.has_value(), shortWord && g.reads.has_value(), g.rotated || g.reversed,
                    g.turned, g.reads.has_value(), g.near, g.backRun >= (longWord ? BackwardRun + 1 : BackwardRun),
                    g.run > (longWord ? FairRun + 1 : FairRun), g.run > FairRun, g.backRun >= BackwardRun);
}
// `repeated`: the order already stands for the same word in this answer.
auto Unfairness(const WordGiveaways& g, std::size_t length, bool repeated = false) {
  return std::tuple_cat(Faults(g, length), std::tuple(repeated, g.run, g.inPlace));
}

// The fairest of many shuffles of one word. A word of one repeated letter
// is left alone (CanScramble keeps those out).
// `taken`: the orders the same word already has in this answer.
std::string ScrambleWord(std::string_view word, Random& random, const ScreenWords* screen,
                         const std::vector<std::string>& taken) {
  constexpr int Tries = 2000;
  std::string best(word);
  if (word.size() < 2 || OneLetterOnly(word)) return best;
  auto isTaken = [&](const std::string& order) { return std::find(taken.begin(), taken.end(), order) != taken.end(); };
  auto bestScore = Unfairness(GiveawaysOf(best, word, screen), word.size(), isTaken(best));
  std::string candidate(word);
  for (int attempt = 0; attempt < Tries; ++attempt) {
    for (std::size_t i = candidate.size() - 1; i > 0; --i) {
      std::swap(candidate[i], candidate[random.Below(i + 1)]);
    }
    const auto score = Unfairness(GiveawaysOf(candidate, word, screen), word.size(), isTaken(candidate));
    if (score < bestScore) {
      best = candidate;
      bestScore = score;
    }
    // Nothing beats no fault, no letter next to a neighbour it had and
    // none in place.
    const auto [same, unwanted, shortReads, turnedRound, turned, reads, near, longBackward, longRun, overRun,
                backward, repeated, shortest, inPlace] = bestScore;
    if (shortest <= 1 && inPlace == 0 && !same && !unwanted && !shortReads && !turnedRound && !turned && !reads &&
        !near && !longBackward && !longRun && !overRun && !backward && !repeated) {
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

std::string Scramble(std::string_view answer, const ScreenWords* screen) {
  Random random(SeedOf(answer));
  std::string scramble(answer);
  std::map<std::string, std::vector<std::string>> taken;  // word -> its orders so far
  for (auto [begin, end] : WordSpans(answer)) {
    const std::string word(answer.substr(begin, end - begin));
    std::vector<std::string>& orders = taken[word];
    orders.push_back(ScrambleWord(word, random, screen, orders));
    scramble.replace(begin, end - begin, orders.back());
  }
  return scramble;
}

std::vector<std::string> FairestOrders(std::string_view word, const ScreenWords* screen) {
  std::vector<std::string> orders = CleanOrders(word, screen);
  if (!orders.empty() || word.size() < 2 || word.size() > 7) return orders;
  std::string order(word);
  std::sort(order.begin(), order.end());
  std::optional<decltype(Faults(WordGiveaways{}, 0))> fewest;
  do {
    const WordGiveaways found = GiveawaysOf(order, word, screen);
    auto faults = Faults(found, word.size());
    if (word.size() < ShortWordBelow) {
      faults = {};
      std::get<0>(faults) = found.same;
      std::get<1>(faults) = found.unwanted.has_value();
      std::get<2>(faults) = found.misspelling;
    }
    if (std::get<0>(faults)) continue;  // not moved at all
    if (!fewest || faults < *fewest) {
      fewest = faults;
      orders.clear();
    }
    if (faults == *fewest) orders.push_back(order);
  } while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

std::vector<std::string> CleanOrders(std::string_view word, const ScreenWords* screen) {
  std::vector<std::string> orders;
  if (word.size() < 2 || word.size() > 7) return orders;
  std::string order(word);
  std::sort(order.begin(), order.end());
  do {
    if (IsClean(GiveawaysOf(order, word, screen))) orders.push_back(order);
  } while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

}  // namespace daradazev::pack
