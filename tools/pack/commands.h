// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

#include "pack/arguments.h"

namespace daradazev::pack {

// Each command writes its results to `out`, its complaints to `err`, and
// returns the exit status. Failures to use a file are reported, not thrown.
// `wordList` empty: the default list, if installed. `strict`: warnings fail
// the command as errors do. `all`: every problem is printed, not only a
// screenful.
int RunBuild(const std::string& dailySource, const std::string& bonusSource, const std::string& outDir,
             const std::string& wordList, const std::string& frequencies, bool strict, bool all, std::ostream& out,
             std::ostream& err);
int RunDecode(Table table, const std::string& file, std::ostream& out, std::ostream& err);
int RunDump(Table table, const std::string& file, std::ostream& out, std::ostream& err);
// `difficulty`: each daily round's difficulty is printed first.
int RunCheck(const std::string& dailyFile, const std::string& bonusFile, const std::string& wordList,
             const std::string& frequencies, bool strict, bool all, bool difficulty, std::ostream& out,
             std::ostream& err);

}  // namespace daradazev::pack
