// SPDX-License-Identifier: GPL-3.0-or-later
// Saves progress again and again until it is killed. Before each save it
// writes "begin N" and after it "done N" to stdout, unbuffered, so whoever
// kills it knows which values the file may hold. Save N stores daily start
// SaverDaily(N), bonus start SaverBonus(N) and overall score N (the file
// receives the start lines that follow those, as every save does).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "progress_saver.h"
#include "puzzle/progress.h"

namespace {
void Say(const char* what, long n) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%s %ld\n", what, n);
  if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) < 0) std::_Exit(3);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: progress_saver FILE FIRST-NUMBER\n");
    return 2;
  }
  const std::string path = argv[1];
  for (long n = std::strtol(argv[2], nullptr, 10);; ++n) {
    Say("begin", n);
    try {
      daradazev::SaveProgress(path, daradazev::SaverProgress(static_cast<std::int32_t>(n)));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "save %ld failed: %s\n", n, error.what());
      return 1;
    }
    Say("done", n);
  }
}
