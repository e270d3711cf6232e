// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/list_files.h"

#include <cstdlib>

namespace daradazev::pack {

// An unset or empty DARADAZEV_PACK_LISTS means the system paths. Otherwise all three files come
// from that one folder, under "misspellings.txt" and "fortunes-de" instead of codespell's and the
// fortunes' own paths.
OptionalLists OptionalListFiles() {
  const char* folder = std::getenv("DARADAZEV_PACK_LISTS");
  const std::string dict = folder && *folder ? std::string(folder) : std::string("/usr/share/dict");
  const std::string misspellings = folder && *folder
                                       ? dict + "/misspellings.txt"
                                       : std::string("/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt");
  return {{dict + "/american-english-huge", "wamerican-huge"},
          {misspellings, "codespell"},
          {folder && *folder ? dict + "/fortunes-de" : std::string("/usr/share/games/fortunes/de"), "fortunes-de"}};
}

}  // namespace daradazev::pack
