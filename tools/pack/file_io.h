#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daradazev::pack {

// The whole file, or ToolError naming the path and the reason (missing, a
// directory, larger than `limit` bytes: no puzzle file is that big, so a
// wrong file given by mistake is refused before it fills memory).
std::string ReadWholeFile(const std::string& path, std::size_t limit);

// Writes the bytes to a temporary file beside `path` and renames it into
// place, so a failed or interrupted build never leaves a half-written pack
// for the game to load. ToolError on failure, with nothing left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace daradazev::pack
