// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reading and editing ini text in memory, the way the progress file needs
// it. Pure functions on the text; profile_file.h does the file work.
//
// The text: lines end with LF or CR LF. "[Name]" (blanks around allowed)
// opens a section; "key=value" inside a section sets a key; lines whose
// first non-blank byte is ";" or "#" are comments. Section and key names
// match without regard to ASCII case and with blanks around them ignored;
// of duplicate sections or keys the first one counts. A UTF-8 byte order
// mark before the first line is ignored.
namespace daradazev {

// The value of `key` in `section` with blanks around it removed, or
// `fallback` when the section or key is missing.
std::string ProfileReadString(std::string_view text, std::string_view section,
                              std::string_view key, std::string_view fallback);

// `text` with `key` of `section` set to `value`. Every other byte of the
// text is kept: other sections, keys, comments, blank lines and line ends.
// An existing key keeps its name as spelt and its blanks before the value;
// a missing key is added after the last key of the section; a missing
// section is added at the end. Added lines take the text's line end (CR LF
// when its first line ends so, else LF).
std::string ProfileWriteString(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value);

// ProfileWriteString with the value as decimal text.
std::string ProfileWriteInteger(std::string_view text, std::string_view section,
                                std::string_view key, std::int32_t value);

}  // namespace daradazev
