// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>
#include <string>

#include "platform/controls/message_boxes.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::testing {

namespace {

// Capital letters A–Z only. bounded() excludes its upper end, hence maxLength + 1: Word(random, 3,
// 10) gives 3 to 10 letters.
std::string Word(QRandomGenerator& random, int minLength, int maxLength) {
  std::string word;
  const int length = random.bounded(minLength, maxLength + 1);
  for (int i = 0; i < length; ++i) word.push_back(char('A' + random.bounded(26)));
  return word;
}

// Shuffles from the back by swapping position i-1 with a random index below i. Words of zero or
// one character come back unchanged. A shuffle may also happen to return the word as it was.
std::string Scrambled(std::string word, QRandomGenerator& random) {
  for (std::size_t i = word.size(); i > 1; --i) {
    std::swap(word[i - 1], word[static_cast<std::size_t>(random.bounded(static_cast<quint32>(i)))]);
  }
  return word;
}

QByteArray Encoded(const std::string& plain) {
  // The newline is appended after encoding, so the line separator itself is never encoded.
  const std::string line = EnDeCrypt(plain);
  return QByteArray(line.data(), static_cast<qsizetype>(line.size())) + '\n';
}

}  // namespace

void WritePuzzleFiles(const QString& directory, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray daily;
  for (int line = 1; line <= DailyLineCount; line += 2) {
    const std::string answer = Word(random, 3, 10);
    daily += Encoded(Scrambled(answer, random));
    daily += Encoded(answer);
  }
  QByteArray bonus;
  // Writes blocks of three lines: scrambled answer, numbered hint, answer. The division truncates,
  // so leftover lines are never written.
  for (int block = 0; block < BonusLineCount / 3; ++block) {
    std::string answer = Word(random, 4, 12) + " " + Word(random, 4, 12);
    // Lowercases every odd position except a space, and does this before scrambling so both lines
    // hold the same letters. "ABCD EFGH" becomes "AbCd eFgH".
    for (std::size_t i = 1; i < answer.size(); i += 2) {
      if (answer[i] != ' ') answer[i] = char(answer[i] - 'A' + 'a');
    }
    bonus += Encoded(Scrambled(answer, random));
    bonus += Encoded("Two words, " + std::to_string(block + 1));
    bonus += Encoded(answer);
  }
  WriteFile(QDir(directory).filePath(DailyFileName), daily);
  WriteFile(QDir(directory).filePath(BonusFileName), bonus);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Truncate drops old contents. A short write counts as failure, just as a failed open does.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An unreadable file and an empty file both give an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

BoxCatcher::BoxCatcher() {
  // Polls every 5 ms. A modal box runs its own event loop, so the timer keeps firing while the box
  // waits.
  connect(&timer_, &QTimer::timeout, this, &BoxCatcher::Look);
  timer_.start(5);
}

void BoxCatcher::Look() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // Only the topmost modal widget is examined, and modal dialogs other than message boxes are
  // ignored.
  if (box == nullptr || !box->isVisible()) return;
  seen << box->objectName() + ": " + box->text();
  // Yes is preferred over Ok, and a box with neither button is closed.
  if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
    yes->click();
  } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->close();
  }
}

}  // namespace daradazev::testing
