#include "pack/arguments.h"

namespace daradazev::pack {

namespace {

void ExpectFiles(const std::vector<std::string>& rest, std::size_t count, const std::string& verb) {
  if (rest.size() != count) {
    throw UsageError(verb + " takes " + std::to_string(count) + " arguments, " + std::to_string(rest.size()) +
                     " given");
  }
  for (const std::string& file : rest) {
    if (file.empty()) throw UsageError(verb + ": an empty file name");
  }
}

Table ParseTable(const std::string& word) {
  if (word == "daily") return Table::Daily;
  if (word == "bonus") return Table::Bonus;
  throw UsageError("which table: \"daily\" or \"bonus\", not \"" + word + "\"");
}

}  // namespace

const char* UsageText() {
  return "Usage: daradazev-pack COMMAND ARGUMENTS\n"
         "Makes and inspects Daradazev puzzle packs (daily_encrypt.dat, bonus_encrypt.dat).\n"
         "\n"
         "  build DAILY.txt BONUS.txt OUTDIR\n"
         "      Check the plain sources and write both puzzle files into OUTDIR.\n"
         "      The same sources always give byte-identical files.\n"
         "  decode daily|bonus FILE\n"
         "      Load FILE as the game does and print every entry decoded, one a line\n"
         "      (bytes outside printable ASCII, and the backslash, as \\xhh).\n"
         "  dump daily|bonus FILE\n"
         "      Load FILE as the game does and print each entry's number, a tab and\n"
         "      its stored bytes in hexadecimal.\n"
         "  check [--words LIST] DAILY.dat BONUS.dat\n"
         "      Check a pack against every content rule and name each problem with\n"
         "      its line. Daily answers must have one solution in the word list\n"
         "      (default /usr/share/dict/american-english, package wamerican).\n"
         "  --help     Show this text.\n"
         "  --version  Show the version.\n"
         "\n"
         "Sources: the daily source has one round a line, its four answers\n"
         "separated by blanks; the bonus source has one round a line,\n"
         "\"clue phrase | ANSWER\". Lines starting with # are comments.\n"
         "\n"
         "Exit status: 0 when all went well, 1 when a file could not be used or a\n"
         "check found problems, 2 for a wrong command line.\n";
}

Command ParseArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError("no command given");
  const std::string& verb = arguments.front();
  std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  Command command;
  if (verb == "--help" || verb == "-h" || verb == "help") {
    command.verb = Verb::Help;
    return command;
  }
  if (verb == "--version") {
    command.verb = Verb::Version;
    return command;
  }
  if (verb == "build") {
    command.verb = Verb::Build;
    ExpectFiles(rest, 3, verb);
    command.files = rest;
    return command;
  }
  if (verb == "decode" || verb == "dump") {
    command.verb = verb == "decode" ? Verb::Decode : Verb::Dump;
    ExpectFiles(rest, 2, verb);
    command.table = ParseTable(rest[0]);
    command.files = {rest[1]};
    return command;
  }
  if (verb == "check") {
    command.verb = Verb::Check;
    if (rest.size() >= 2 && rest[0] == "--words") {
      command.wordList = rest[1];
      if (command.wordList.empty()) throw UsageError("check: --words needs a file name");
      rest.erase(rest.begin(), rest.begin() + 2);
    }
    ExpectFiles(rest, 2, verb);
    command.files = rest;
    return command;
  }
  throw UsageError("unknown command \"" + verb + "\"");
}

}  // namespace daradazev::pack
