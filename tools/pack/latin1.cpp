// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/latin1.h"

#include <cstdint>
#include <cstdio>

#include "pack/text.h"

namespace daradazev::pack {

namespace {

// "%04X" pads to at least four hex digits: 0xE9 prints as U+00E9, 0x1F600 as U+1F600.
std::string CodePoint(std::uint32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

}  // namespace

std::optional<std::string> Utf8ToLatin1(std::string_view utf8, std::string& latin1) {
  latin1.clear();
  std::size_t i = 0;
  // The column counts characters, not bytes: it grows once per sequence, so "é" followed by a bad
  // byte reports column 2.
  int column = 0;
  while (i < utf8.size()) {
    ++column;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      latin1 += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The length a well-formed sequence starting with `lead` has, and the
    // smallest code point it may carry (shorter forms are not UTF-8).
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    // Leads C0 and C1 (overlong only), F5 to FF, and stray continuation bytes 80 to BF all leave
    // length 0 and fail below.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07, least = 0x10000;
    }
    // A sequence cut short by the end of the line fails here, before any byte past the end is
    // read.
    bool good = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      good = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF (F4 90 80
    // 80) and surrogates. The message names only the lead byte.
    if (!good || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return "not UTF-8: byte " + Hex(lead) + " in column " + std::to_string(column) +
             " (save the file as UTF-8)";
    }
    // Well-formed but outside Latin-1, such as € (U+20AC): the character is quoted as it was
    // written.
    if (code > 0xFF) {
      return "character \"" + std::string(utf8.substr(i, length)) + "\" (" + CodePoint(code) + ") in column " +
             std::to_string(column) + " is not in Latin-1, the only characters the game can show";
    }
    // A code point up to 0xFF is its own Latin-1 byte.
    latin1 += static_cast<char>(code);
    i += length;
  }
  return std::nullopt;
}

// Each byte from 0x80 up becomes two UTF-8 bytes: Ä 0xC4 becomes C3 84.
std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace daradazev::pack
