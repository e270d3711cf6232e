// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/answer_spelling.h"

namespace daradazev {
namespace {

// The two letters written for an umlaut where no key types it, or nothing
// for any other byte. Latin-1 capitals Ä, Ö, Ü.
std::string_view WrittenOut(char stored) {
  switch (static_cast<unsigned char>(stored)) {
    case 0xC4: return "AE";
    case 0xD6: return "OE";
    case 0xDC: return "UE";
    default: return {};
  }
}

}  // namespace

bool SpellsAnswer(std::string_view typed, std::string_view answer, AnswerSpelling spelling) {
  if (spelling == AnswerSpelling::Exact) return typed == answer;
  std::size_t t = 0;
  for (const char stored : answer) {
    if (t < typed.size() && typed[t] == stored) {
      ++t;
      continue;
    }
    // An umlaut is either typed itself or written out; no other letter has
    // a second spelling, so there is never a choice to take back.
    const std::string_view written = WrittenOut(stored);
    if (written.empty() || typed.substr(t, written.size()) != written) return false;
    t += written.size();
  }
  return t == typed.size();
}

}  // namespace daradazev
