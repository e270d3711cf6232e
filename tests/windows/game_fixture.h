// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A playground for the main window: a working directory with small puzzle
// files and a private config folder for the progress file.

#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "puzzle/puzzle_tables.h"

namespace daradazev::test {

// Daily line n: a scrambled word "Sn" on odd lines, its answer "Wn" (n the
// scrambled line's number) on the even line after it.
inline std::string DailyPlain(int line) {
  return line % 2 == 1 ? "S" + std::to_string(line) : "W" + std::to_string(line - 1);
}
// Bonus block from line b: letters "Lb", clue "Clue b", answer "Answer b"
// (mixed case: the bonus compares in capitals).
inline std::string BonusPlain(int line) {
  switch (line % 3) {
    case 1: return "L" + std::to_string(line);
    case 2: return "Clue " + std::to_string(line - 1);
    default: return "Answer " + std::to_string(line - 2);
  }
}
// What to type for word slot k of the block from `dailyStart`, in
// lower case (the answer box makes capitals of it).
inline QString TypedAnswer(int slot, int dailyStart = 1) {
  return QStringLiteral("w%1").arg(dailyStart + 2 * slot - 2);
}

class GameFixture {
 public:
  GameFixture() {
    oldDir_ = QDir::currentPath();
    config_.setAutoRemove(true);
    puzzles_.setAutoRemove(true);
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    QDir::setCurrent(puzzles_.path());
  }
  ~GameFixture() { QDir::setCurrent(oldDir_); }

  void writePuzzleFiles() {
    writeLines(DailyFileName, DailyLineCount, DailyPlain);
    writeLines(BonusFileName, BonusLineCount, BonusPlain);
  }

  QString progressPath() const { return config_.filePath(QStringLiteral("daradazev.ini")); }
  QByteArray progressFile() const {
    QFile f(progressPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool progressExists() const { return QFile::exists(progressPath()); }
  QString configDir() const { return config_.path(); }
  QString puzzleDir() const { return puzzles_.path(); }

 private:
  template <typename Plain>
  void writeLines(const char* name, int count, Plain plain) {
    QFile f(puzzles_.filePath(QString::fromLatin1(name)));
    f.open(QIODevice::WriteOnly);
    for (int line = 1; line <= count; ++line) {
      const std::string coded = EnDeCrypt(plain(line));
      f.write(coded.data(), qsizetype(coded.size()));
      f.write("\r\n");
    }
  }

  QString oldDir_;
  QTemporaryDir config_;
  QTemporaryDir puzzles_;
};

}  // namespace daradazev::test
