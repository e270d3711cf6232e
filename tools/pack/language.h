// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daradazev::pack {

// The language of the pack a run builds or checks. It decides which
// capitals an answer may hold, which entries of the word list count as
// words, the default word list and the unwanted words a scramble avoids.
// English is the default and what every rule was first written for.
enum class Language { English, German };

// Set once by the command line, before any check runs.
Language PackLanguage();
void SetPackLanguage(Language language);

// The language a code names: "en" or "de", or the language part of a
// locale name such as "de_DE.UTF-8"; nothing for a language the tool has no
// rules for. The command line itself takes the two-letter codes only
// (--language needs "en" or "de").
std::optional<Language> ParseLanguage(std::string_view code);

// The letters of an answer: A to Z, and for German the umlauts Ä, Ö and Ü,
// which are Latin-1 capitals (the answer box turns a typed ä into Ä).
// German ß has no capital in Latin-1: a typed ß stays ß, so no answer can
// hold it.
bool IsAnswerLetter(char c);

// How messages name those letters: "capitals A to Z" or "capitals A to Z,
// Ä, Ö and Ü".
std::string AnswerLettersName();

// The word list checked against when none is named.
const char* DefaultWordListFor(Language language);
// The Debian package that holds it, for the note when it is missing.
const char* WordListPackageFor(Language language);

// The language a word list (UTF-8, one word a line) is written in: German
// when at least one entry in a hundred holds ä, ö, ü or ß (an English list
// has a few loan words such as "über", a German one tens of thousands).
Language LanguageOfWordList(std::string_view text);

// Sets the pack's language for a build or check: `code` when given ("en",
// "de"), else the language of the word list at `wordList` when one is
// named and can be read, else English.
void ChoosePackLanguage(const std::string& code, const std::string& wordList);

// Latin-1 upper case: a to z and the accented small letters (ä to Ä);
// ß and ÿ, which have no Latin-1 capital, stay as they are.
char Latin1Upper(char c);
// Whether the Latin-1 byte is a letter (A to Z, a to z, À to ÿ without × and ÷).
bool IsLatin1Letter(char c);

}  // namespace daradazev::pack
