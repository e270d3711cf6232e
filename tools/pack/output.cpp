// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/output.h"

namespace daradazev::pack {

namespace {
constexpr char HexDigits[] = "0123456789abcdef";
}

// A tab prints as \x09 and a backslash as \x5c, so a backslash in the output always begins an
// escape and the line reads back unambiguously.
void WriteEscaped(std::ostream& out, std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x20 && c <= 0x7E && c != '\\') {
      out.put(static_cast<char>(c));
    } else {
      out << "\\x" << HexDigits[c >> 4] << HexDigits[c & 0x0F];
    }
  }
}

void WriteDumpLine(std::ostream& out, int number, std::string_view bytes) {
  out << number << '\t';
  // Two lowercase digits per byte, high half first: 0xC4 prints as "c4".
  for (unsigned char c : bytes) out << HexDigits[c >> 4] << HexDigits[c & 0x0F];
  out << '\n';
}

}  // namespace daradazev::pack
