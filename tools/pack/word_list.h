// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace daradazev::pack {

inline constexpr const char* DefaultWordList = "/usr/share/dict/american-english";

// The words a player might type. In an English list only lower-case
// entries count: one with a capital is a proper noun and one with an
// apostrophe is a possessive or a contraction, neither of which a player
// would be told is a word. A German list (UTF-8, read when the pack's
// language is German) counts capitalised entries too, as German writes
// every noun with a capital.
class WordList {
 public:
  // Nothing when the file cannot be read (the list is not installed).
  static std::optional<WordList> Load(const std::string& path);
  static WordList FromText(std::string_view text);

  // Both take the word in capitals, as the pack stores answers.
  bool Contains(std::string_view word) const;
  std::vector<std::string> OtherAnagrams(std::string_view word) const;

  std::size_t size() const { return count_; }

 private:
  // Anagram key -> the words (upper-cased) that have it.
  std::unordered_map<std::string, std::vector<std::string>> byKey_;
  std::size_t count_ = 0;
};

}  // namespace daradazev::pack
