// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the settings a build fixed for the game, one "name=value" a line, so
// the packaging tests can check where an installed game looks for its files.
// It is built from the same generated header as the game of its build tree;
// looking for the texts in the game's binary instead misses them when the
// optimiser stores them piecewise.
#include <cstdio>

#include "build_settings.h"

int main() {
  using namespace daradazev::build;
  std::printf("HelpFilePath=%s\nWebSupportSite=%s\nDataDir=%s\n", HelpFilePath, WebSupportSite, DataDir);
  return 0;
}
