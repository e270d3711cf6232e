// SPDX-License-Identifier: GPL-3.0-or-later
// daradazev-pack: builds and inspects the game's puzzle files.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "pack/arguments.h"
#include "pack/commands.h"
#include "pack/language.h"

int main(int argc, char** argv) {
  using namespace daradazev::pack;
  try {
    // argv[0], the program's own name, is left out of the arguments.
    const Command command = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    // Only build and check choose a language. Help, version, decode and dump run with the default,
    // English.
    if (command.verb == Verb::Build || command.verb == Verb::Check) ChoosePackLanguage(command.language, command.wordList);
    switch (command.verb) {
      case Verb::Help:
        std::cout << UsageText();
        return 0;
      case Verb::Version:
        std::cout << "daradazev-pack " << daradazev::build::Version << '\n';
        return 0;
      // Build and check return their own exit status, as do decode and dump.
      case Verb::Build:
        return RunBuild(command.files[0], command.files[1], command.files[2], command.wordList, command.frequencies,
                        command.strict, command.all, std::cout, std::cerr);
      case Verb::Decode:
        return RunDecode(command.table, command.files[0], std::cout, std::cerr);
      case Verb::Dump:
        return RunDump(command.table, command.files[0], std::cout, std::cerr);
      case Verb::Check:
        return RunCheck(command.files[0], command.files[1], command.wordList, command.frequencies,
                        command.strict, command.all, command.difficulty, std::cout, std::cerr);
    }
  } catch (const UsageError& error) {
    // Status 2 marks a command-line mistake and points the user to --help.
    std::cerr << "daradazev-pack: " << error.what() << "\nTry 'daradazev-pack --help'.\n";
    return 2;
  } catch (const std::exception& error) {
    // Out of memory and the like: a message, never a crash.
    std::cerr << "daradazev-pack: " << error.what() << '\n';
    // Status 1 for any other failure, ToolError among them since it is a std::runtime_error.
    return 1;
  }
  // Reached only when the verb matches no case of the switch.
  return 1;
}
