// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a puzzle file: the loader must read them by the line rules,
// keep every entry within its capacity, trim bonus entries, and throw
// nothing for a file it can read.
#include <cstdio>
#include <cstdlib>

#include "puzzle_load_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = daradazev::fuzz::CheckPuzzleLoad(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "puzzle loader: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
