// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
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
// When a later file cannot be put in place and an earlier one cannot be
// put back either, the error says so and where the old file is kept.
void WriteFilesTogether(const std::vector<std::pair<std::string, std::string>>& files);

// The same with `rename` standing in for rename(2) (0, or -1 with errno
// set), so tests can make any step fail.
using Renamer = std::function<int(const char* from, const char* to)>;
void WriteFilesTogether(const std::vector<std::pair<std::string, std::string>>& files, const Renamer& rename);

}  // namespace daradazev::pack
