// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace daradazev {

// How a typed answer may spell the stored one.
enum class AnswerSpelling {
  // Byte for byte, as every pack but the German one is judged.
  Exact,
  // As a German without a German keyboard writes: AE, OE and UE stand for
  // the capitals Ä, Ö and Ü wherever the stored answer holds one. (The
  // answer box writes a typed ß as SS, German capitals' way, so the rules
  // never see it.)
  German,
};

// Whether `typed` spells `answer`; both are Latin-1 bytes, already in the
// case they are compared in.
bool SpellsAnswer(std::string_view typed, std::string_view answer, AnswerSpelling spelling);

}  // namespace daradazev
