// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/fair_scramble.h"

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
    if (found.rotated || found.reversed) {
      const WordGiveaways ourBest = best(span);
      // A short word is turned round on purpose where every other order
      // reads as a word ("NDA" for AND, as "ADN" and "NAD" read).
      if (word.size() < ShortWordBelow && screen && (ourBest.rotated || ourBest.reversed) && !found.reads) {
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
                     std::to_string(NearSwaps) + (best(span).near ? Unavoidable : ""));
      continue;
    }
    if (found.run > FairRun) {
      // A long word may keep one letter more when no order does better.
      const std::size_t allowed = word.size() >= LongWord ? AllowedRun(word, best(span)) : FairRun;
      if (found.run > allowed) {
        said.push_back(shown + " keeps " + Quoted(scrambled.substr(found.runAt, found.run)) + " of " + whose +
                       " in order; a fair scramble keeps at most " + std::to_string(allowed) + " letters in a row" +
                       (best(span).run > allowed ? Unavoidable : ""));
      }
    }
  }
  return said;
}

}  // namespace daradazev::pack
