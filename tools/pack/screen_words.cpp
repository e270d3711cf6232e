// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/screen_words.h"

#include <algorithm>

#include "pack/content_rules.h"
#include "pack/latin1.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

// The entry in capitals when it is letters only; empty otherwise. Lists in
// UTF-8 are read as such; a line that is not UTF-8 is taken as Latin-1.
std::string Entry(std::string_view line) {
  line = WithoutCarriageReturn(line);
  std::string latin1;
  const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || Utf8ToLatin1(line, latin1)) latin1.assign(line);
  if (latin1.empty() || !std::all_of(latin1.begin(), latin1.end(), IsLetter)) return {};
  return Upper(latin1);
}

}  // namespace

void ScreenWords::AddWordList(std::string_view text) {
  // About ten bytes an entry: room made once instead of growing the table
  // through a huge list.
  words_.reserve(words_.size() + text.size() / 10);
  for (std::string_view line : SplitLines(text)) {
    std::string entry = Entry(line);
    if (!entry.empty()) words_.insert(std::move(entry));
  }
}

void ScreenWords::AddMisspellings(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    const std::size_t arrow = line.find("->");
    if (arrow == std::string_view::npos) continue;
    std::string entry = Entry(line.substr(0, arrow));
    if (!entry.empty()) misspellings_.insert(std::move(entry));
  }
}

std::optional<std::string> ScreenWords::ReadsAs(std::string_view capitals) const {
  const std::string key(capitals);
  if (words_.count(key)) return "the word " + Quoted(capitals);
  if (misspellings_.count(key)) return "the common misspelling " + Quoted(capitals);
  return std::nullopt;
}

bool ScreenWords::IsMisspelling(std::string_view capitals) const {
  const std::string key(capitals);
  return misspellings_.count(key) && !words_.count(key);
}

}  // namespace daradazev::pack
