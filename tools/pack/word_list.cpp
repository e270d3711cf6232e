// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/word_list.h"

#include <algorithm>

#include "pack/content_rules.h"
#include "pack/file_io.h"
#include "pack/problems.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

bool IsPlainLowerWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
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
    if (!IsPlainLowerWord(word)) continue;
    std::string upper = Upper(word);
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
