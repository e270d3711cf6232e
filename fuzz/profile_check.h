// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace daradazev::fuzz {

// Treats `data` as a hand-edited progress file and checks the profile
// reader and writer on it: reading the game's keys and their integers, the
// progress the game would load, and setting one key (the first bytes pick
// the section, the key and the value; the rest is the ini text). Returns an
// empty text when everything holds, else what went wrong.
std::string CheckProfile(const std::uint8_t* data, std::size_t size);

}  // namespace daradazev::fuzz
