// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daradazev::pack {

// What a scramble gives away of its answer, word by word, one sentence
// each: an unwanted word on screen, a word rotated or reversed, a run of a
// word's letters kept in order. Where the tool's own scrambler cannot avoid
// it either, the sentence says that the answer must change. The scramble
// must already be a fair shuffle (ScrambleFault found nothing).
std::vector<std::string> ScrambleGiveaways(std::string_view scramble, std::string_view answer);

}  // namespace daradazev::pack
