// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/round_length.h"

#include <optional>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_text.h"
#include "puzzle/integer_text.h"
#include "rules/game.h"

namespace daradazev {
namespace {

// Matched in two forms, "--round-minutes=N" and "--round-minutes N"; OptionValue tries both for
// each argument.
const QString Option = QStringLiteral("--round-minutes");

// An absent value stays absent, and a present one is kept only from DefaultRoundMinutes through
// LongestRoundMinutes, both ends included, so both callers share one range check.
std::optional<std::int32_t> InRange(std::optional<std::int32_t> minutes) {
  if (minutes && *minutes >= DefaultRoundMinutes && *minutes <= LongestRoundMinutes) return minutes;
  return std::nullopt;
}

// The option's value as given, or nothing when the option is absent.
std::optional<QString> OptionValue(const QStringList& arguments) {
  std::optional<QString> value;
  // The scan starts at 1 to pass over the program's own name, and a later occurrence overwrites an
  // earlier one, so the last option given wins.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.startsWith(Option + QLatin1Char('='))) {
      value = argument.mid(Option.size() + 1);
    } else if (argument == Option) {
      // A bare option at the end gives an empty value, which OptionMinutes refuses, so it is
      // reported rather than ignored. The ++i consumes the value so it is not read as an option
      // itself.
      value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
    }
  }
  return value;
}

// Decimal digits only: no sign, no blanks, no "$" or "0x" (which the
// progress file's reader would take as hexadecimal).
std::optional<std::int32_t> OptionMinutes(const QString& value) {
  // Nine digits at most keep toInt within int32 (999999999 fits), so no overflow reaches the range
  // check; "0010" passes as 10.
  if (value.isEmpty() || value.size() > 9) return std::nullopt;
  for (const QChar c : value) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  return InRange(value.toInt());
}

}  // namespace

std::int32_t RoundMinutesSetting(const QStringList& arguments, const std::string& progressPath) {
  if (const std::optional<QString> given = OptionValue(arguments)) {
    // A bad option still yields the default here; RoundMinutesOptionProblem is how the caller
    // learns of it.
    return OptionMinutes(*given).value_or(DefaultRoundMinutes);
  }
  const ProfileFileText file = ReadProfileFile(progressPath);
  if (file.status != ProfileFileText::Status::Read) return DefaultRoundMinutes;
  // The file's text goes through the profile's own integer parser, then the same range check as
  // the command line.
  return InRange(ParseProfileInteger(ProfileReadString(file.text, "Config", "RoundMinutes", "")))
      .value_or(DefaultRoundMinutes);
}

QString RoundMinutesOptionProblem(const QStringList& arguments, const QString& message) {
  const std::optional<QString> given = OptionValue(arguments);
  // Example: "--round-minutes=abc" gives the message with the range as %1 and %2 and "abc" as %3.
  if (!given || OptionMinutes(*given)) return {};
  return message.arg(DefaultRoundMinutes).arg(LongestRoundMinutes).arg(*given);
}

}  // namespace daradazev
