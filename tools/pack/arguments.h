// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace daradazev::pack {

enum class Verb { Help, Version, Build, Decode, Dump, Check };
enum class Table { Daily, Bonus };

struct Command {
  Verb verb = Verb::Help;
  Table table = Table::Daily;      // decode, dump
  std::vector<std::string> files;  // in the order the verb names them
  std::string wordList;            // build, check; empty: the default list
  std::string frequencies;         // build, check: the frequency list; empty: difficulty not measured
  std::string language;            // build, check: "en" or "de"; empty: the word list's
  bool strict = false;             // build, check: warnings count as failures
  bool all = false;                // build, check: every problem, not a screenful
  bool difficulty = false;         // check: print each daily round's difficulty
};

// Misused command line; what() says what was wrong, the caller adds usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Command ParseArguments(const std::vector<std::string>& arguments);

// The --help text.
const char* UsageText();

}  // namespace daradazev::pack
