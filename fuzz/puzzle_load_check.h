// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace daradazev::fuzz {

// Loads `data` as a daily and as a bonus puzzle file through the real
// loader and checks the tables against a plain reading of the line rules.
// The first byte picks how the file reaches the loader (whole reads, reads
// cut short to a few bytes, or the text pushed across the loader's buffer
// boundary); the rest is the file. Returns an empty text when everything
// holds, else what went wrong.
std::string CheckPuzzleLoad(const std::uint8_t* data, std::size_t size);

}  // namespace daradazev::fuzz
