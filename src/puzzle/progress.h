// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/profile/profile_file.h"
#include "puzzle/file_error.h"

namespace daradazev {

inline constexpr const char* ProgressFileName = "daradazev.ini";
// The section that holds the place in the English pack, and the overall
// score earned there. Each other pack keeps its own section (pack_choice.h).
inline constexpr const char* ProgressSection = "Config";

// The player's place in the puzzle tables and the overall score.
struct Progress {
  std::int32_t DailyStart = 1;
  std::int32_t BonusStart = 1;
  std::int32_t OverallScore = 0;
  friend bool operator==(const Progress&, const Progress&) = default;
};

// A daily block is 8 lines and must end by line 1026; a bonus block is 3
// lines and must end by line 204.
inline constexpr std::int32_t DailyBlockSize = 8;
inline constexpr std::int32_t BonusBlockSize = 3;
inline constexpr std::int32_t LastDailyStart = 1019;
inline constexpr std::int32_t LastBonusStart = 202;

// The start lines of the block after the given one, each wrapping to 1 at
// the end of its table.
struct StartLines {
  std::int32_t Daily = 1;
  std::int32_t Bonus = 1;
  friend bool operator==(const StartLines&, const StartLines&) = default;
};
StartLines AdvanceStartLines(std::int32_t dailyStart, std::int32_t bonusStart);

// "Unable to write to daradazev.ini"
class ProgressError : public FileError {
 public:
  ProgressError() : FileError(FileFault::CannotWrite, ProgressFileName) {}
};

// Where progress is kept: $XDG_CONFIG_HOME/daradazev.ini when that is an
// absolute path, else $HOME/.config/daradazev.ini, else the passwd entry's
// home + /.config/daradazev.ini. The folder is created by the first save.
std::string ProgressFilePath();

// What reading the progress file gave.
struct ProgressReading {
  // The three values. A start line off its range reads as 1; a daily
  // start on an answer line (even), and a bonus start that is not the
  // first line of a bonus round, as its block's start; an odd daily start
  // is used as read. A missing key or value gives its default, and so does
  // a missing file: that is a first game.
  Progress values;
  // 0 when the file was read or is not there (ENOENT). Else the file could
  // not be read (EIO, EACCES, a directory in its place (EISDIR), a pipe or
  // a device (EINVAL), a file larger than ProfileFileSizeLimit (EFBIG) ...)
  // even when tried again: the values are the defaults, and the file must
  // not be replaced, or the player's progress would be lost.
  int error = 0;
};

// Reads `section` (Config: the English pack's place). A failed read is
// tried again a few times within a fraction of a second (a disk that
// hiccups, a file replaced by another copy's save at that very moment)
// before it counts.
ProgressReading ReadProgress(const std::string& path,
                             const ProfileReadCalls& calls = SystemProfileReadCalls(),
                             const std::string& section = ProgressSection);

// ReadProgress's values alone.
Progress LoadProgress(const std::string& path, const std::string& section = ProgressSection);

// Writes the start lines that follow `current` (AdvanceStartLines) and its
// overall score into `section` (Config), keeping the rest of the file. All or
// nothing: the new text replaces the file by a synced rename, so on failure
// the old file stays whole and ProgressError is thrown. A file that exists
// but cannot be read fails the save too, rather than losing its content.
// A symbolic link is written through to its target; a loop of links fails
// the save and stays as it was.
void SaveProgress(const std::string& path, const Progress& current,
                  const std::string& section = ProgressSection,
                  const ProfileReadCalls& calls = SystemProfileReadCalls());

// The seam through which the game rules reach the progress file.
class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  virtual Progress Load() = 0;
  virtual void Save(const Progress& current) = 0;
};

// The real progress file at a path. Once Load has found it unreadable,
// every Save of the run fails with ProgressError and leaves it untouched:
// the defaults the game then plays on must not take the place of the
// progress the file holds.
class ProgressFile : public ProgressStore {
 public:
  explicit ProgressFile(std::string path, std::string section = ProgressSection,
                        const ProfileReadCalls& calls = SystemProfileReadCalls())
      : path_(std::move(path)), section_(std::move(section)), calls_(calls) {}
  ProgressFile(std::string path, const ProfileReadCalls& calls)
      : ProgressFile(std::move(path), ProgressSection, calls) {}
  Progress Load() override;
  void Save(const Progress& current) override;
  const std::string& path() const { return path_; }
  // ReadProgress's error of the last Load: 0, or why the file could not be
  // read and will not be written.
  int readError() const { return readError_; }

 private:
  std::string path_;
  std::string section_;
  const ProfileReadCalls& calls_;
  int readError_ = 0;
};

}  // namespace daradazev
