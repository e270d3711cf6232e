// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/capitals_validator.h"

#include "puzzle/puzzle_tables.h"

namespace daradazev {

namespace {

constexpr char16_t LastLatin1 = 0xFF;
constexpr char16_t SmallSharpS = 0xDF;
constexpr char16_t CapitalSharpS = 0x1E9E;
// ASCII's own stand-in for a character that cannot be represented.
constexpr char Substitute = '\x1a';

}  // namespace

QValidator::State CapitalsValidator::validate(QString& input, int& position) const {
  if (sharpSAsSS_) {
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
      if (input.at(i) != QChar(SmallSharpS) && input.at(i) != QChar(CapitalSharpS)) continue;
      input.replace(i, 1, QStringLiteral("SS"));
      if (i < position) ++position;
    }
  }
  for (QChar& c : input) {
    const QChar capital = c.toUpper();
    if (c.unicode() <= LastLatin1 && capital.unicode() > LastLatin1) continue;
    c = capital;
  }
  return Acceptable;
}

std::string AnswerBytes(const QString& typed) {
  std::string bytes;
  bytes.reserve(std::size_t(typed.size()));
  bool unrepresentable = false;
  for (QChar c : typed) {
    if (c.unicode() > LastLatin1) {
      unrepresentable = true;
      bytes += Substitute;
    } else {
      bytes += static_cast<char>(c.unicode());
    }
  }
  // Stored answers are at most a bonus line long: one byte more and the
  // text can match none of them, whatever bytes they hold.
  if (unrepresentable && bytes.size() <= BonusLineCapacity) bytes.resize(BonusLineCapacity + 1, Substitute);
  return bytes;
}

}  // namespace daradazev
