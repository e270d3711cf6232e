// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace daradazev {

// A player who needs more time may choose a longer round, in whole minutes
// from 5 to 99:
//   --round-minutes=N (or --round-minutes N) on the command line, for one run;
//   RoundMinutes=N in section [Config] of the progress file, for every run.
// The command line wins over the file. On the command line N is written in
// decimal digits and nothing else; the file is read as leniently as its
// other numbers. Without either, or with a value that is no whole number in
// range, the round lasts the usual five minutes.
// The scoring and every text stay as they are.
std::int32_t RoundMinutesSetting(const QStringList& arguments, const std::string& progressPath);

// What standard error says of a bad --round-minutes: %1 and %2 the range,
// %3 the value given.
inline constexpr const char* BadRoundMinutesMessage =
    QT_TRANSLATE_NOOP("RoundLength",
                      "daradazev: --round-minutes takes a whole number of minutes from %1 to %2, "
                      "written in digits (such as --round-minutes=10); \"%3\" is not one.\n");

// `message` (BadRoundMinutesMessage in the player's language) filled in for
// the command line's bad --round-minutes; empty when the option is absent
// or good. The program refuses to start with a bad value rather than play
// rounds of a length the player did not ask for.
QString RoundMinutesOptionProblem(const QStringList& arguments, const QString& message);

// The exit status of a program started with a bad option.
inline constexpr int BadOptionExitStatus = 2;

}  // namespace daradazev
