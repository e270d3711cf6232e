// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daradazev::pack {

// A clue that holds a word of its own answer, or a form of one ("falls"
// for NIAGARA FALLS, "scares" and "crows" for SCARECROW, "spins" for
// SPINNING TOP), gives the bonus round away. Said in one sentence naming
// those words, or nothing. Small words such as "the" and "and" never count.
std::optional<std::string> ClueGiveaway(std::string_view clue, std::string_view answer);

// Words that carry no meaning of their own ("THE", "AND", in capitals),
// which a clue or a phrase needs as much as any sentence does.
bool IsSmallWord(std::string_view word);

}  // namespace daradazev::pack
