// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace daradazev {

// FNV-1a with 64 bits: small, and the same on every machine, compiler and
// run, which std::hash is not. The instance record's names and the pack
// tool's scrambles are made from it, so it must never change.
constexpr std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace daradazev
