// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/text.h"

namespace daradazev {

namespace {
// The cast keeps bytes 0x80 and above, such as Latin-1 letters, from reading as negative and being
// trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  // When every byte is trimmable, first meets last and the result is empty.
  return std::string(text.substr(first, last - first));
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Only ASCII letters change. Latin-1 lowercase bytes such as 0xE4 stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

std::string TwoDigits(std::int32_t value) {
  std::string text = DecimalText(value);
  // Examples: 7 gives "07" and 12 gives "12".
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

}  // namespace daradazev
