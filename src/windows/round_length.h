// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QStringList>

namespace daradazev {

// A player who needs more time may choose a longer round, in whole minutes
// from 5 to 99:
//   --round-minutes=N (or --round-minutes N) on the command line, for one run;
//   RoundMinutes=N in section [Config] of the progress file, for every run.
// The command line wins over the file. Without either, or with a value that
// is no whole number in range, the round lasts the usual five minutes; a
// bad value on the command line is reported on standard error.
// The scoring and every text stay as they are.
std::int32_t RoundMinutesSetting(const QStringList& arguments, const std::string& progressPath);

}  // namespace daradazev
