// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/fair_scramble.h"

#include <algorithm>
#include <optional>

#include "pack/content_rules.h"
#include "pack/scramble.h"

namespace daradazev::pack {

std::vector<std::string> ScrambleGiveaways(std::string_view scramble, std::string_view answer,
                                           const ScreenWords* screen) {
  std::vector<std::string> said;
  const auto spans = WordSpans(answer);
  const bool oneWord = spans.size() == 1;
  const std::string shown = "scramble " + Quoted(scramble);
  // The tool's own scramble, made only when needed: it tells what no order
  // of the letters can avoid.
  std::optional<std::string> ours;
  auto best = [&](WordSpan span) {
    if (!ours) ours = Scramble(answer, screen);
    return GiveawaysOf(std::string_view(*ours).substr(span.begin, span.end - span.begin),
                       answer.substr(span.begin, span.end - span.begin), screen);
  };
  constexpr const char* Unavoidable = "; the tool finds no order of its letters without this: choose another answer";
  // A word that stands twice in the answer and looks alike twice is read
  // once for both.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const std::string_view word = answer.substr(spans[i].begin, spans[i].end - spans[i].begin);
    if (word.size() < 2) continue;
    for (std::size_t k = 0; k < i; ++k) {
      const std::string_view earlier = answer.substr(spans[k].begin, spans[k].end - spans[k].begin);
      if (earlier != word || scramble.substr(spans[k].begin, word.size()) != scramble.substr(spans[i].begin, word.size())) {
        continue;
      }
      if (!ours) ours = Scramble(answer, screen);
      const bool ourAlike =
          std::string_view(*ours).substr(spans[k].begin, word.size()) == std::string_view(*ours).substr(spans[i].begin, word.size());
      said.push_back(shown + " scrambles the word " + Quoted(word) + " alike both times it stands in " +
                     Quoted(answer) + ", so one look reads both; build the pack again" +
                     (ourAlike ? Unavoidable : ""));
      break;
    }
  }
  for (const WordSpan span : spans) {
    const std::string_view word = answer.substr(span.begin, span.end - span.begin);
    const std::string_view scrambled = scramble.substr(span.begin, span.end - span.begin);
    if (word.size() < 2) continue;
    const WordGiveaways found = GiveawaysOf(scrambled, word, screen);
    if (found.same) continue;  // an error of its own
    const std::string whose = oneWord ? "its answer " + Quoted(answer) : "the word " + Quoted(word);
    if (found.unwanted) {
      said.push_back(shown + " shows the unwanted word " + Quoted(*found.unwanted) +
                     (best(span).unwanted ? Unavoidable : ""));
    }
    // A short word that only the words on screen keep from a clean order
    // (THE, whose clean orders are misspellings) is as fair as it can be in
    // any of its fairest orders.
    if (word.size() < ShortWordBelow && screen && !found.unwanted && !CleanOrders(word, nullptr).empty()) {
      const auto fairest = FairestOrders(word, screen);
      if (std::find(fairest.begin(), fairest.end(), scrambled) != fairest.end()) continue;
    }
    if (found.rotated || found.reversed) {
      const WordGiveaways ourBest = best(span);
      // A short word is turned round on purpose where every other order
      // reads as a word ("NDA" for AND, as "ADN" and "NAD" read); turned
      // round, it may read as a word too (HET for THE), not as a
      // misspelling.
      if (word.size() < ShortWordBelow && screen && (ourBest.rotated || ourBest.reversed) && !found.misspelling) {
        const std::string plain = Scramble(answer);
        const WordGiveaways plainBest = GiveawaysOf(std::string_view(plain).substr(span.begin, span.end - span.begin), word);
        if (!plainBest.rotated && !plainBest.reversed) continue;
      }
      said.push_back(shown + (oneWord ? " is " : " shows ") + whose + (found.rotated ? " rotated" : " reversed") +
                     (ourBest.rotated || ourBest.reversed ? Unavoidable : ""));
      continue;  // its long run is the same fault
    }
    if (found.turned) {
      said.push_back(shown + (oneWord ? " is " : " shows ") + whose + " reversed and rotated, which reads backward as the word" +
                     (best(span).turned ? Unavoidable : ""));
      continue;
    }
    if (found.reads) {
      said.push_back(shown + (oneWord ? " reads as " : " shows ") + *found.reads + " instead of " + whose +
                     (best(span).reads ? Unavoidable : ""));
    }
    if (found.near) {
      said.push_back(shown + " is only " + std::to_string(found.swaps) + (found.swaps == 1 ? " swap" : " swaps") +
                     " of neighboring letters from " + whose + " or its reversal; a fair scramble needs more than " +
                     std::to_string(NearSwapsFor(word.size()).value_or(0)) + (best(span).near ? Unavoidable : ""));
      continue;
    }
    // A long word may keep one letter more, either way, when no order does
    // better; a word whose run forward is too long is named for that alone.
    const std::size_t allowed = word.size() >= LongWord ? AllowedRun(word, best(span)) : FairRun;
    if (found.run > allowed) {
      said.push_back(shown + " keeps " + Quoted(scrambled.substr(found.runAt, found.run)) + " of " + whose +
                     " in order; a fair scramble keeps at most " + std::to_string(allowed) + " letters in a row" +
                     (best(span).run > allowed ? Unavoidable : ""));
      continue;
    }
    if (found.backRun >= BackwardRun) {
      const bool longAllowed = word.size() >= LongWord && best(span).backRun >= BackwardRun;
      const std::size_t allowedBack = longAllowed ? BackwardRun : BackwardRun - 1;
      if (found.backRun > allowedBack) {
        said.push_back(shown + " keeps " + Quoted(scrambled.substr(found.backRunAt, found.backRun)) + " of " + whose +
                       " read backward; a fair scramble keeps at most " + std::to_string(allowedBack) +
                       " letters in a row either way" + (best(span).backRun > allowedBack ? Unavoidable : ""));
      }
    }
  }
  return said;
}

}  // namespace daradazev::pack
