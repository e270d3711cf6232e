// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace daradazev {

// Reads an integer value of the progress file. nullopt when the text is not
// a number, so the caller takes its default; never a message.
//
// Accepted, and nothing else:
//   leading blanks (spaces, tabs), then an optional "+" or "-", then either
//   decimal digits, or "$", "0x" or "0X" followed by hexadecimal digits of
//   either case. The number must end the text (trailing blanks too are
//   refused; the profile reader already strips them off a value).
// Range:
//   decimal:          -2147483648 .. 2147483647
//   hex with no sign: $0 .. $FFFFFFFF, read as the 32 bits of the value,
//                     so $FFFFFFFF is -1 and $80000000 is -2147483648, the
//                     way a 32-bit word is commonly written in hex
//   hex with a sign:  a magnitude, so "-$10" is -16 and the result must lie
//                     in the decimal range ("-$80000000" is the smallest,
//                     "+$80000000" and "-$FFFFFFFF" are refused)
//   Leading zeros never count against the range.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

}  // namespace daradazev
