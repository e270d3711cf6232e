// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/frequency_list.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "pack/german_levels.h"
#include "pack/problems.h"
#include "pack/text.h"

namespace daradazev::pack {

namespace {

// One word in the game's capitals, or empty when it is not a plain word
// the game could hold (an apostrophe, a digit, a letter Latin-1 has not).
std::string Capitals(std::string_view utf8) {
  // The check runs before WordsOfText, which splits at a digit or apostrophe. Without it, "1st"
  // would come out as the word ST. Here any ASCII byte that is not a letter spoils the whole
  // entry. Bytes 0x80 and up pass, so WordsOfText can decide about accented letters.
  const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  });
  const std::vector<std::string> words = WordsOfText(utf8);
  // Exactly one word must remain. A run holding a letter Latin-1 has not is dropped by
  // WordsOfText, and an empty entry gives no word, so both end as empty.
  if (!plain || words.size() != 1) return {};
  return words.front();
}

// Parses the whole array, pairs each word with its count, then orders the words by count.
std::vector<std::string> FromJson(std::string_view bytes, const std::string& name) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) {
    throw ToolError(name + ": not a frequency list: expected a JSON array of {\"word\", \"count\"}");
  }
  std::vector<std::pair<double, std::string>> counted;
  for (const QJsonValue& value : document.array()) {
    // An entry that is not an object becomes an empty object, so its missing "word" is caught by
    // the check below.
    const QJsonObject entry = value.toObject();
    const QByteArray word = entry.value("word").toString().toUtf8();
    // A missing or non-numeric "count" reads as -1 and is refused below. A count of 0 is accepted.
    const double count = entry.value("count").toDouble(-1);
    if (word.isEmpty() || count < 0) {
      throw ToolError(name + ": not a frequency list: an entry without a \"word\" and a \"count\"");
    }
    counted.emplace_back(count, std::string(word.constData(), static_cast<std::size_t>(word.size())));
  }
  // Most frequent first; the list's own order settles ties.
  std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> words;
  for (auto& [count, word] : counted) words.push_back(std::move(word));
  return words;
}

// Keeps each line's text up to its first space or tab, or the whole line when it has none. Blank
// lines become empty strings, which Capitals later turns into nothing.
std::vector<std::string> FromText(std::string_view bytes) {
  std::vector<std::string> words;
  for (std::string_view line : SplitLines(bytes)) {
    line = WithoutCarriageReturn(line);
    const std::size_t end = line.find_first_of(" \t");
    words.emplace_back(line.substr(0, end));
  }
  return words;
}

}  // namespace

std::vector<std::string> RankedWords(std::string_view bytes, const std::string& name) {
  // The input counts as JSON only when its first non-blank byte is '['. Empty or all-blank input
  // goes to FromText, yields no word and ends in the ToolError below.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  const std::vector<std::string> listed =
      first != std::string_view::npos && bytes[first] == '[' ? FromJson(bytes, name) : FromText(bytes);
  std::vector<std::string> ranked;
  std::unordered_set<std::string> seen;
  for (const std::string& word : listed) {
    std::string capitals = Capitals(word);
    // Entries are de-duplicated after capitalising, so "the" and "The" share one rank, the first
    // one met.
    if (!capitals.empty() && seen.insert(capitals).second) ranked.push_back(std::move(capitals));
  }
  if (ranked.empty()) throw ToolError(name + ": not a frequency list: it holds no word");
  return ranked;
}

// Hands AddWords one slice of ranks per limit, in order, always three calls. With 15,000 ranked
// words the slices are 0 to 10,000, 10,000 to 15,000, and an empty one. Words past the 40,000th
// are never added.
WordLevels EnglishFrequencyLevels(const std::vector<std::string>& ranked) {
  WordLevels levels;
  std::size_t from = 0;
  for (const std::size_t limit : RankLimits) {
    const std::size_t to = std::min(limit, ranked.size());
    // std::min keeps each slice's start no later than its end when the list is shorter than a
    // limit.
    levels.AddWords(std::vector<std::string>(ranked.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                                             ranked.begin() + static_cast<std::ptrdiff_t>(to)));
    from = to;
  }
  levels.SetRareLevel(EnglishRareLevel);
  return levels;
}

// Adds the subtitle ranks first, then the words of the running text, then those of the word list,
// each as its own AddWords call.
WordLevels GermanFrequencyLevels(const std::vector<std::string>& ranked, std::string_view text,
                                 std::string_view wordList) {
  WordLevels levels;
  levels.AddWords(ranked);
  levels.AddWords(WordsOfText(text));
  levels.AddWords(WordsOfText(wordList));
  levels.SetEndings(GermanEndings());
  levels.SetRareLevel(GermanRareLevel);
  return levels;
}

}  // namespace daradazev::pack
