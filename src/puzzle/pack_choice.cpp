// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/pack_choice.h"

#include <sys/stat.h>

#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file counts. A directory, a missing path
  // or a failed stat gives false.
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool PackLanguage(std::string_view language) { return language == GermanPackFolder; }

PackChoice ChoosePack(const std::string& language, const std::string& startFolder) {
  const std::string prefix = startFolder.empty() || startFolder.back() == '/' ? startFolder : startFolder + "/";
  // Only the daily file is checked, not the bonus file. For example, "de" with "/games" tests
  // "/games/de/daily_encrypt.dat".
  if (language == "de" && IsRegularFile(prefix + GermanPackFolder + "/" + DailyFileName)) {
    return {GermanPackFolder, GermanProgressSection};
  }
  return {"", ProgressSection};
}

}  // namespace daradazev
