// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/puzzle_tables.h"

namespace daradazev {

std::string EnDeCrypt(std::string_view text) {
  std::string result(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Positions count from 1; only the low eight bits of the sum matter,
    // so the position is reduced first and nothing can overflow.
    const unsigned position = static_cast<unsigned>((i + 1) & 0xFFu);
    const unsigned sum = static_cast<unsigned char>(text[i]) + position;
    result[i] = static_cast<char>(static_cast<unsigned char>(~sum & 0xFFu));
  }
  return result;
}

}  // namespace daradazev
