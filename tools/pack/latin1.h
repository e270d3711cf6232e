// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daradazev::pack {

// Sources are UTF-8, as every editor writes them; the game's puzzle files
// hold Latin-1, one byte a character. Converts one line, or says which
// character cannot be converted and where (counted in characters from 1),
// leaving `latin1` unspecified.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8, std::string& latin1);

// Latin-1 text as UTF-8, for messages on a terminal.
std::string Latin1ToUtf8(std::string_view latin1);

// The UTF-8 byte order mark some editors put at the start of a file.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

}  // namespace daradazev::pack
