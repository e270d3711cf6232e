// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace daradazev::pack {

// Shuffled letters now and then spell something no one wants on a family
// game's screen: a swear word, a slur, or the first letters of one (a
// player reads the rest in). The first such fragment in the text, in
// capitals as scrambles are written; nothing when the text is clean.
std::optional<std::string_view> UnwantedWordIn(std::string_view capitals);

}  // namespace daradazev::pack
