// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daradazev::pack {

class ScreenWords;

// What a scramble gives away of its answer, word by word, one sentence
// each: an unwanted word on screen, a word rotated or reversed, its
// reversal rotated, a scramble a few swaps from the word or its reversal, a
// scramble that reads as a word of `screen` (when given), a run of a word's
// letters kept in order. Where the tool's own scrambler cannot avoid it
// either, the sentence says that the answer must change. The scramble must
// already be a fair shuffle (ScrambleFault found nothing).
std::vector<std::string> ScrambleGiveaways(std::string_view scramble, std::string_view answer,
                                           const ScreenWords* screen = nullptr);

}  // namespace daradazev::pack
