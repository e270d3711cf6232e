// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace daradazev::pack {

// A word list the content rules read besides the one in use, and the Debian
// package that installs it.
struct OptionalList {
  std::string path;
  const char* package = "";
};

// Debian's American word lists of increasing size give a word's level of
// rarity; the huge one and codespell's common misspellings are also what a
// scramble must not read as.
// German text that measures how common a German word is: the folder of
// German fortunes (see german_levels.h), each file of it a part.
struct OptionalLists {
  OptionalList small, medium, large, huge, misspellings, germanText;
};

// The system's lists, or those of the folder DARADAZEV_PACK_LISTS names
// (same file names, codespell's list as "misspellings.txt", the German
// text as the folder "fortunes-de"), so an author can try other lists and
// tests can leave one out.
OptionalLists OptionalListFiles();

}  // namespace daradazev::pack
