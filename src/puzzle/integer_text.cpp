// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/integer_text.h"

namespace daradazev {

namespace {

// Returns -1 for any character that is no digit of `base`. For example, 'a' is worth 10 and so is
// refused in base 10.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  bool negative = false;
  // Set for "+" too: any written sign makes hex a magnitude rather than 32 raw bits.
  bool signed_ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    signed_ = true;
    ++i;
  }

  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  // Refuses texts such as "", "-" and "$" that end before any digit.
  if (i == text.size()) return std::nullopt;  // no digits at all
  constexpr std::uint64_t Beyond32Bits = std::uint64_t{1} << 32;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // The check runs after every digit, so the magnitude stays below 2^32 * 16 and fits in 64
    // bits.
    if (magnitude >= Beyond32Bits) return std::nullopt;  // stays small: no overflow
  }

  // The cast keeps the 32 bits: $FFFFFFFF gives 4294967295, which casts to -1.
  if (base == 16 && !signed_) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  }
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                      : static_cast<std::int64_t>(magnitude);
  // "-2147483648" passes, but "2147483648" and "-$FFFFFFFF" fall outside the range here.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace daradazev
