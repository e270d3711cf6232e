// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QString>
#include <QValidator>

namespace daradazev {

// Turns every letter into its capital as it is typed or pasted, where that
// capital is one character; a Latin-1 letter whose capital lies outside
// Latin-1 (ÿ, µ) or that has no single capital (ß) stays as it is, since
// answers are compared as Latin-1 bytes. Every other character passes
// unchanged, and nothing is ever refused.
//
// Two letters from outside Latin-1 have their capital inside it: dotless ı
// becomes I and long ſ becomes S. They therefore reach the game as those
// capitals and are judged like them, not as characters outside Latin-1.
//
// For the German pack, ß (and its rare capital ẞ) becomes SS, as German
// capitals write it; every other pack keeps ß as typed.
class CapitalsValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;

  void setSharpSAsSS(bool on) { sharpSAsSS_ = on; }

 private:
  bool sharpSAsSS_ = false;
};

// The answer box's text as the game compares it: one Latin-1 byte per
// character. A character outside Latin-1 has no byte of its own, and no
// stored answer holds it; such a text becomes one that no stored answer can
// equal, never a "?" that an answer might contain. (The box has already
// turned ı and ſ into I and S, so those two never arrive here.)
std::string AnswerBytes(const QString& typed);

}  // namespace daradazev
