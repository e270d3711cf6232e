// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace daradazev {

// One of the game's pictures as compiled in: straight-alpha ARGB pixels,
// 0xAARRGGBB, row after row.
struct BakedPicture {
  const char* name;  // the PNG's file name, such as "web.png" or "web@2x.png"
  int width;
  int height;
  const std::uint32_t* pixels;
};

// Every picture, sorted by name (made at build time from assets/).
std::span<const BakedPicture> BakedPictures();

// The picture of that name, or nullptr.
const BakedPicture* FindBakedPicture(std::string_view name);

}  // namespace daradazev
