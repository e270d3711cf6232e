// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/content_rules.h"

#include <algorithm>
#include <cstdio>

#include "pack/language.h"
#include "pack/latin1.h"
#include "pack/scramble.h"
#include "pack/text.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::pack {

namespace {

bool IsCapital(char c) { return IsAnswerLetter(c); }

// True for empty text as well, which is why DailyAnswerFault rejects an empty answer before
// calling this.
bool AllCapitals(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsCapital);
}

// The letters and signs of Latin-1 above ASCII (é, ü, ß, £, ...); the
// C1 control codes below them are not text.
bool IsLatin1Printable(unsigned char c) { return c >= 0xA0; }

// German ß has no capital the puzzle files can hold, and the answer box
// writes a typed ß as SS: a word with ß can never be answered.
std::optional<std::string> SharpSFault(std::string_view answer) {
  // Only German packs are screened here; any other pack leaves an ß to the letter tests that
  // follow in each caller.
  if (PackLanguage() != Language::German || answer.find('\xDF') == std::string_view::npos) return std::nullopt;
  // The message spells ß in UTF-8, the same encoding Quoted gives the answer, so the whole line
  // reads in one encoding.
  return "answer " + Quoted(answer) +
         " holds \xC3\x9F, which has no capital in the puzzle files and cannot be typed as an answer; choose "
         "another word";
}

}  // namespace

// Printable ASCII passes as it is, Latin-1 from 0xA0 up is turned into UTF-8, and every other byte
// is written as an escape. The quote and backslash are escaped too (a quote becomes \x22), so the
// text cannot close its own quotes early, and a line feed shows as \x0a rather than breaking the
// message.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else if (IsLatin1Printable(c)) {
      out += Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
      out += buffer;
    }
  }
  return out + "\"";
}

std::optional<std::string> NonTextFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!(byte >= 0x20 && byte <= 0x7E) && !IsLatin1Printable(byte)) {
      // Positions count from 1: in "ab" followed by byte 0x01 the fault is at position 3. Only the
      // first such byte is reported.
      return "not plain text: byte " + Hex(byte) + " at position " + std::to_string(i + 1);
    }
  }
  return std::nullopt;
}

std::optional<std::string> DailyAnswerFault(std::string_view answer) {
  if (answer.empty()) return "answer is empty";
  // The ß test comes before the capitals test, so such an answer gets the message that says why no
  // spelling of it can work.
  if (auto fault = SharpSFault(answer)) return fault;
  if (!AllCapitals(answer)) return "answer " + Quoted(answer) + " must be " + AnswerLettersName() + " only";
  // Sizes are counted in bytes, which equal letters here because each Latin-1 character takes one
  // byte.
  if (answer.size() < MinDailyLetters || answer.size() > MaxDailyLetters) {
    return "answer " + Quoted(answer) + " has " + std::to_string(answer.size()) + " letters; " +
           std::to_string(MinDailyLetters) + " to " + std::to_string(MaxDailyLetters) + " allowed";
  }
  if (!CanScramble(answer)) return "answer " + Quoted(answer) + " cannot be scrambled: it is one letter repeated";
  return std::nullopt;
}

std::optional<std::string> BonusAnswerFault(std::string_view answer) {
  if (answer.empty()) return "answer is empty";
  if (answer.size() > MaxBonusText) {
    return "answer is " + std::to_string(answer.size()) + " characters long; at most " +
           std::to_string(MaxBonusText) + " allowed";
  }
  // Spacing is checked before the letters, so "A  B" is told about its blanks rather than failing
  // the letter test.
  if (answer.front() == ' ' || answer.back() == ' ' ||
      answer.find("  ") != std::string_view::npos) {
    return "answer " + Quoted(answer) + " must have its words separated by one blank, none at the ends";
  }
  if (auto fault = SharpSFault(answer)) return fault;
  if (!std::all_of(answer.begin(), answer.end(), [](char c) { return IsCapital(c) || c == ' '; })) {
    return "answer " + Quoted(answer) + " must be " + AnswerLettersName() + " and blanks only";
  }
  // With single blanks and none at the ends, words are blanks plus one: "SPINNING TOP" has one
  // blank and so 2 words.
  const auto words = 1 + std::count(answer.begin(), answer.end(), ' ');
  if (words > MaxBonusWords) {
    return "answer " + Quoted(answer) + " has " + std::to_string(words) + " words; at most " +
           std::to_string(MaxBonusWords) + " allowed";
  }
  if (!CanScramble(answer)) {
    return "answer " + Quoted(answer) +
           " cannot be scrambled: it needs a word of two or more letters, each such word with two different letters";
  }
  return std::nullopt;
}

std::optional<std::string> ClueFault(std::string_view clue) {
  if (clue.empty()) return "clue phrase is empty";
  if (auto fault = NonTextFault(clue)) return "clue phrase is " + *fault;
  if (clue.size() > MaxBonusText) {
    return "clue phrase is " + std::to_string(clue.size()) + " characters long; at most " +
           std::to_string(MaxBonusText) + " allowed";
  }
  if (clue.front() == ' ' || clue.back() == ' ') return "clue phrase has a blank at an end";
  return std::nullopt;
}

std::optional<std::string> ScrambleFault(std::string_view scramble, std::string_view answer) {
  const std::string shown = "scramble " + Quoted(scramble);
  // AnagramKey drops blanks, so the size check is what catches a scramble with a different number
  // of blanks; the loop below catches blanks in different places.
  if (AnagramKey(scramble) != AnagramKey(answer) || scramble.size() != answer.size()) {
    return shown + " does not hold exactly the letters of its answer " + Quoted(answer);
  }
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if ((answer[i] == ' ') != (scramble[i] == ' ')) {
      return shown + " does not keep the word boundaries of its answer " + Quoted(answer);
    }
  }
  // With the boundaries matching, each answer word has a same-sized word at the same offset in the
  // scramble. One-letter words are exempt, as they cannot be scrambled.
  if (scramble == answer) return shown + " equals its answer";
  std::size_t begin = 0;
  while (begin < answer.size()) {
    std::size_t end = answer.find(' ', begin);
    if (end == std::string_view::npos) end = answer.size();
    const std::string_view word = answer.substr(begin, end - begin);
    if (word.size() >= 2 && scramble.substr(begin, end - begin) == word) {
      return shown + " leaves the word " + Quoted(word) + " unscrambled";
    }
    begin = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> StorageFault(std::string_view text, bool trimmedWhenLoaded) {
  // Every character is checked after the game's line scramble, but only the first one that fails
  // is reported, as moving it changes the stored bytes of later ones.
  const std::string stored = EnDeCrypt(text);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto byte = static_cast<unsigned char>(stored[i]);
    const bool lineEnd = byte == '\n' || byte == '\r';
    // Only the first and last stored bytes can be trimmed, and only when they are a blank or a
    // control byte.
    const bool trimmed = trimmedWhenLoaded && byte <= 0x20 && (i == 0 || i + 1 == stored.size());
    if (!lineEnd && !trimmed) continue;
    // The stored byte depends on the character and its position: moving
    // the character changes it. A character after the first one moves
    // nothing before it, so only one before it helps there; the last one is
    // also mended by anything after it, which makes it no longer the end.
    const char* advice = lineEnd  ? " into a line end; add or remove a character before it"
                         : i == 0 ? " into a byte the game trims from the line's start; add a character before it"
                                  : " into a byte the game trims from the line's end; add or remove a character "
                                    "before it, or add one after it";
    return "cannot be stored: the game's line scramble turns " + Quoted(text.substr(i, 1)) + " at position " +
           std::to_string(i + 1) + advice;
  }
  return std::nullopt;
}

// Blanks are dropped and letters upper-cased before sorting, so "Top Spin" and "SPINTOP" share the
// key "INOPPST".
std::string AnagramKey(std::string_view word) {
  std::string key;
  key.reserve(word.size());
  for (char c : word) {
    if (c == ' ') continue;
    key += UpperLetter(c);
  }
  std::sort(key.begin(), key.end());
  return key;
}

}  // namespace daradazev::pack
