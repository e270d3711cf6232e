// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace daradazev {

// Removes every byte of value 0x00 to 0x20 from both ends, and nothing else.
std::string Trim(std::string_view text);

// Changes only the bytes a to z into A to Z; every other byte stays.
std::string UpperCase(std::string_view text);

// Digits with a leading "-" when negative; no plus sign, no leading zeros.
std::string DecimalText(std::int32_t value);

// DecimalText with a "0" in front of every value below 10 (the clock shows
// "05", "00"). The rule is taken literally: -3 gives "0-3".
std::string TwoDigits(std::int32_t value);

}  // namespace daradazev
