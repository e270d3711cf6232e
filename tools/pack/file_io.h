// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace daradazev::pack {

// The whole file, or ToolError naming the path and the reason (missing, a
// directory, a pipe, a device or anything else that is not a regular file,
// larger than `limit` bytes: no puzzle file is that big, so a wrong file
// given by mistake is refused before it fills memory). Never waits for a
// writer.
std::string ReadWholeFile(const std::string& path, std::size_t limit);

// Writes the bytes to a temporary file beside `path` and renames it into
// place, so a failed or interrupted build never leaves a half-written pack
// for the game to load. ToolError on failure, with nothing left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// (path, bytes) pairs that belong together, such as the two files of a
// pack: all are written beside their targets first and then put in place;
// if one cannot be put in place, those already replaced get their old
// entries back (a symbolic link as the same link). So the targets end all
// new or all as they were.
void WriteFilesTogether(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace daradazev::pack
