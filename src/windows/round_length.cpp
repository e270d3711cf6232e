// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/round_length.h"

#include <cstdio>
#include <optional>

#include <QCoreApplication>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_text.h"
#include "puzzle/integer_text.h"
#include "rules/game.h"

namespace daradazev {
namespace {

const QString Option = QStringLiteral("--round-minutes");

std::optional<std::int32_t> InRange(std::optional<std::int32_t> minutes) {
  if (minutes && *minutes >= DefaultRoundMinutes && *minutes <= LongestRoundMinutes) return minutes;
  return std::nullopt;
}

// The option's value as given, or nothing when the option is absent.
std::optional<QString> OptionValue(const QStringList& arguments) {
  std::optional<QString> value;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.startsWith(Option + QLatin1Char('='))) {
      value = argument.mid(Option.size() + 1);
    } else if (argument == Option) {
      value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
    }
  }
  return value;
}

}  // namespace

std::int32_t RoundMinutesSetting(const QStringList& arguments, const std::string& progressPath) {
  if (const std::optional<QString> given = OptionValue(arguments)) {
    if (const auto minutes = InRange(ParseProfileInteger(given->trimmed().toStdString()))) {
      return *minutes;
    }
    const QString message =
        QCoreApplication::translate("RoundLength",
                                    "daradazev: --round-minutes takes a whole number of minutes "
                                    "from %1 to %2; this round lasts %1 minutes.\n")
            .arg(DefaultRoundMinutes)
            .arg(LongestRoundMinutes);
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return DefaultRoundMinutes;
  }
  const ProfileFileText file = ReadProfileFile(progressPath);
  if (file.status != ProfileFileText::Status::Read) return DefaultRoundMinutes;
  return InRange(ParseProfileInteger(ProfileReadString(file.text, "Config", "RoundMinutes", "")))
      .value_or(DefaultRoundMinutes);
}

}  // namespace daradazev
