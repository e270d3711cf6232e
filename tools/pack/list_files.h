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

// Debian's huge American word list and codespell's common misspellings are
// what a scramble must not read as. German text helps measure how common a
// German word is: the folder of German fortunes (see frequency_list.h),
// each file of it a part.
struct OptionalLists {
  OptionalList huge, misspellings, germanText;
};

// The system's lists, or those of the folder DARADAZEV_PACK_LISTS names
// (same file names, codespell's list as "misspellings.txt", the German
// text as the folder "fortunes-de"), so an author can try other lists and
// tests can leave one out.
OptionalLists OptionalListFiles();

}  // namespace daradazev::pack
