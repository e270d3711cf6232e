// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/language.h"

#include "pack/file_io.h"
#include "pack/problems.h"

namespace daradazev::pack {

namespace {

// Shared state read by IsAnswerLetter and AnswerLettersName. It is English until SetPackLanguage
// runs.
Language current = Language::English;

// The Latin-1 bytes of the capitals Ä, Ö and Ü.
constexpr unsigned char AUmlaut = 0xC4;
constexpr unsigned char OUmlaut = 0xD6;
constexpr unsigned char UUmlaut = 0xDC;

}  // namespace

Language PackLanguage() { return current; }
void SetPackLanguage(Language language) { current = language; }

std::optional<Language> ParseLanguage(std::string_view code) {
  // The language part of a locale name: "de_AT.UTF-8@euro" is "de".
  const std::string_view language = code.substr(0, code.find_first_of("_.@-"));
  if (language == "en") return Language::English;
  if (language == "de") return Language::German;
  return std::nullopt;
}

bool IsAnswerLetter(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  const auto byte = static_cast<unsigned char>(c);
  return current == Language::German && (byte == AUmlaut || byte == OUmlaut || byte == UUmlaut);
}

std::string AnswerLettersName() {
  // The umlauts are written as UTF-8 bytes because the message goes to a terminal, not into a
  // pack.
  return current == Language::German ? "capitals A to Z, \xC3\x84, \xC3\x96 and \xC3\x9C" : "capitals A to Z";
}

const char* DefaultWordListFor(Language language) {
  return language == Language::German ? "/usr/share/dict/ngerman" : "/usr/share/dict/american-english";
}

const char* WordListPackageFor(Language language) {
  return language == Language::German ? "wngerman" : "wamerican";
}

// Counts non-empty lines and how many hold at least one umlaut or ß. Each line counts once. Take
// 1,000 entries: 10 marked lines give 10 × 100 ≥ 1,000, so German; 9 give English. Empty text is
// English.
Language LanguageOfWordList(std::string_view text) {
  std::size_t entries = 0;
  std::size_t german = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view entry = text.substr(begin, end - begin);
    begin = end + 1;
    if (entry.empty()) continue;
    ++entries;
    // ä ö ü ß and Ä Ö Ü in UTF-8.
    for (std::string_view letter : {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F", "\xC3\x84", "\xC3\x96", "\xC3\x9C"}) {
      if (entry.find(letter) != std::string_view::npos) {
        ++german;
        break;
      }
    }
  }
  return entries > 0 && german * 100 >= entries ? Language::German : Language::English;
}

// A recognised code wins. An unrecognised one such as "fr" falls back to the word list. English is
// set before the read, so an unreadable list (over 64 MiB, or missing) leaves English.
void ChoosePackLanguage(const std::string& code, const std::string& wordList) {
  if (auto language = ParseLanguage(code)) {
    SetPackLanguage(*language);
    return;
  }
  SetPackLanguage(Language::English);
  if (wordList.empty()) return;
  try {
    SetPackLanguage(LanguageOfWordList(ReadWholeFile(wordList, 64u << 20)));
  } catch (const ToolError&) {
    // Said when the list is loaded for the checks.
  }
}

// Shifts 0xE0 to 0xFE, except ÷ (0xF7), down by 0x20: ä 0xE4 becomes Ä 0xC4. ß (0xDF) and ÿ (0xFF)
// lie outside that range and stay.
char Latin1Upper(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  return c;
}

// Every byte from 0xC0 up counts as a letter except × (0xD7) and ÷ (0xF7). That includes ß and ÿ.
bool IsLatin1Letter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
}

}  // namespace daradazev::pack
