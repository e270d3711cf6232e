// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace daradazev::pack {

// What a solver reads in a scramble before solving it: a scramble that is
// itself a word, a name or a well-known misspelling ("HOLST" for SLOTH,
// "TEH" for THE) reads as that and hides its answer behind it. Unlike the
// word list of solutions, names and capitalised entries count here.
class ScreenWords {
 public:
  // A word list, one entry a line in UTF-8 or Latin-1; entries of letters
  // only, in any case, are kept in capitals.
  void AddWordList(std::string_view text);
  // A list of common misspellings as codespell writes it, one
  // "wrong->right, right" a line; the wrong ones are kept.
  void AddMisspellings(std::string_view text);

  // "the word \"HOLST\"" or "the misspelling \"TEH\"" for capitals that
  // read as one; nothing otherwise.
  std::optional<std::string> ReadsAs(std::string_view capitals) const;
  // Whether the capitals are a listed misspelling and no word.
  bool IsMisspelling(std::string_view capitals) const;

  bool empty() const { return words_.empty() && misspellings_.empty(); }

 private:
  std::unordered_set<std::string> words_;
  std::unordered_set<std::string> misspellings_;
};

}  // namespace daradazev::pack
