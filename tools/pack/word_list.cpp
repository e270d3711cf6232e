// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/word_list.h"

#include <algorithm>

#include "pack/content_rules.h"
#include "pack/file_io.h"
#include "pack/language.h"
#include "pack/latin1.h"
#include "pack/problems.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

bool IsPlainLowerWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsGermanSmall(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || byte == 0xE4 || byte == 0xF6 || byte == 0xFC;  // ä ö ü
}

// A German entry in the game's Latin-1, upper-cased, when a player would be
// told it is a word: small letters, or one capital and small letters after
// it (German writes every noun so: "Apfel" is as much a word as "rot").
// Abbreviations ("ADAC"), entries with ß (no answer can hold it, so it
// rivals none), with an apostrophe or a hyphen, or with letters the game
// cannot show are left out.
std::optional<std::string> GermanWord(std::string_view utf8) {
  std::string latin1;
  if (utf8.empty() || Utf8ToLatin1(utf8, latin1)) return std::nullopt;
  const std::string_view rest = std::string_view(latin1).substr(1);
  const char first = Latin1Upper(latin1.front());
  if (!IsGermanSmall(latin1.front()) && !(first == latin1.front() && IsAnswerLetter(first))) return std::nullopt;
  if (!std::all_of(rest.begin(), rest.end(), IsGermanSmall)) return std::nullopt;
  std::string upper;
  for (char c : latin1) upper += Latin1Upper(c);
  return upper;
}

}  // namespace

std::optional<WordList> WordList::Load(const std::string& path) {
  try {
    return FromText(ReadWholeFile(path, 64u << 20));
  } catch (const ToolError&) {
    return std::nullopt;
  }
}

WordList WordList::FromText(std::string_view text) {
  WordList list;
  for (std::string_view line : SplitLines(text)) {
    const std::string_view word = WithoutCarriageReturn(line);
    std::string upper;
    if (PackLanguage() == Language::German) {
      auto german = GermanWord(word);
      if (!german) continue;
      upper = std::move(*german);
    } else {
      if (!IsPlainLowerWord(word)) continue;
      upper = Upper(word);
    }
    auto& words = list.byKey_[AnagramKey(upper)];
    if (std::find(words.begin(), words.end(), upper) != words.end()) continue;
    words.push_back(std::move(upper));
    ++list.count_;
  }
  return list;
}

bool WordList::Contains(std::string_view word) const {
  const auto found = byKey_.find(AnagramKey(word));
  return found != byKey_.end() && std::find(found->second.begin(), found->second.end(), word) != found->second.end();
}

std::vector<std::string> WordList::OtherAnagrams(std::string_view word) const {
  std::vector<std::string> others;
  const auto found = byKey_.find(AnagramKey(word));
  if (found == byKey_.end()) return others;
  for (const std::string& entry : found->second) {
    if (entry != word) others.push_back(entry);
  }
  std::sort(others.begin(), others.end());
  return others;
}

}  // namespace daradazev::pack
