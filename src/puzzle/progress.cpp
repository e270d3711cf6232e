// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/progress.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_text.h"
#include "puzzle/integer_text.h"

namespace daradazev {

namespace {

constexpr const char* DailyKey = "Scrangle";
constexpr const char* BonusKey = "Bonus";
constexpr const char* OverallKey = "Overall";

std::int32_t ReadInteger(const std::string& text, const std::string& section, const char* key,
                         std::int32_t fallback) {
  return ParseProfileInteger(ProfileReadString(text, section, key, "")).value_or(fallback);
}

// A hand-edited file may name any line. A start line off its range falls
// back to the first block, so a round never reads past its table. Inside
// the range a daily start on an even line would pair every answer with the
// next slot's scrambled word, and a bonus start that is not the first line
// of a bonus round (1, 4, 7 ... 202) would show a clue as the letters and
// an answer as the clue: each moves back to the start of the block that
// holds it. An odd daily start (11, 1019) is used as read; the rounds from
// there on simply run on that grid until the table wraps to 1.
std::int32_t MendDailyStart(std::int32_t start) {
  if (start < 1 || start > LastDailyStart) return 1;
  if (start % 2 == 0) return 1 + (start - 1) / DailyBlockSize * DailyBlockSize;
  return start;
}

std::int32_t MendBonusStart(std::int32_t start) {
  if (start < 1 || start > LastBonusStart) return 1;
  return 1 + (start - 1) / BonusBlockSize * BonusBlockSize;
}

std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config";
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
    return std::string(entry->pw_dir) + "/.config";
  }
  return ".";  // no home at all: at least somewhere the player can find it
}

// Only "no such file" is a first game. Any other failure may pass (a disk
// that hiccups, a file replaced by another copy's save at that moment, a
// descriptor table full for an instant), so it is tried again, briefly,
// before it counts.
ProfileFileText ReadSteadily(const std::string& path, const ProfileReadCalls& calls) {
  using namespace std::chrono_literals;
  ProfileFileText file = ReadProfileFile(path, calls);
  for (const auto pause : {20ms, 40ms, 80ms}) {
    if (file.status != ProfileFileText::Status::Failed) break;
    std::this_thread::sleep_for(pause);
    file = ReadProfileFile(path, calls);
  }
  return file;
}

[[noreturn]] void FailToWrite() {
  throw ProgressError();
}

}  // namespace

std::string ProgressFilePath() { return ConfigHome() + "/" + ProgressFileName; }

ProgressReading ReadProgress(const std::string& path, const ProfileReadCalls& calls,
                             const std::string& section) {
  const ProfileFileText file = ReadSteadily(path, calls);
  const std::string text = file.status == ProfileFileText::Status::Read ? file.text : std::string();
  ProgressReading reading;
  reading.values.DailyStart = MendDailyStart(ReadInteger(text, section, DailyKey, 1));
  reading.values.BonusStart = MendBonusStart(ReadInteger(text, section, BonusKey, 1));
  reading.values.OverallScore = ReadInteger(text, section, OverallKey, 0);
  if (file.status == ProfileFileText::Status::Failed) reading.error = file.error;
  return reading;
}

Progress LoadProgress(const std::string& path, const std::string& section) {
  return ReadProgress(path, SystemProfileReadCalls(), section).values;
}

void SaveProgress(const std::string& path, const Progress& current, const std::string& section,
                  const ProfileReadCalls& calls) {
  const StartLines next = AdvanceStartLines(current.DailyStart, current.BonusStart);

  // Keep whatever else the file holds. A file that exists but cannot be
  // read would lose that content if replaced, so that fails the save.
  const ProfileFileText old = ReadSteadily(ResolveProfilePath(path), calls);
  if (old.status == ProfileFileText::Status::Failed) FailToWrite();

  std::string text = old.text;
  text = ProfileWriteInteger(text, section, DailyKey, next.Daily);
  text = ProfileWriteInteger(text, section, BonusKey, next.Bonus);
  text = ProfileWriteInteger(text, section, OverallKey, current.OverallScore);
  if (ReplaceProfileFile(path, text) != 0) FailToWrite();
}

Progress ProgressFile::Load() {
  const ProgressReading reading = ReadProgress(path_, calls_, section_);
  readError_ = reading.error;
  return reading.values;
}

void ProgressFile::Save(const Progress& current) {
  if (readError_ != 0) FailToWrite();
  SaveProgress(path_, current, section_, calls_);
}

}  // namespace daradazev
