// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a hand-edited progress file: reading, loading and setting a
// key must hold their rules and never crash.
#include <cstdio>
#include <cstdlib>

#include "profile_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = daradazev::fuzz::CheckProfile(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "profile: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
