// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "puzzle/translatable.h"

namespace daradazev {

// What went wrong with one of the game's files. The windows show it by its
// fault, in the player's language; what() says it in English for everyone
// else (the pack tool, the logs of the tests).
enum class FileFault {
  NotFound,          // "File not found"
  InvalidName,       // "Invalid filename"
  TooManyOpen,       // "Too many open files"
  AccessDenied,      // "File access denied"
  SystemError,       // "I/O error %1": %1 the system's error number
  CannotWrite,       // "Unable to write to %1": %1 the file's name
};

// The scope the texts of the faults are translated in.
inline constexpr const char* FileFaultScope = "daradazev::ErrorTexts";

// The English text of a fault, %1 standing for its detail.
const char* FileFaultText(FileFault fault);

class FileError : public std::runtime_error {
 public:
  FileError(FileFault fault, const std::string& detail);
  FileFault fault() const { return fault_; }
  // What %1 stands for: an error number or a file name; empty for the
  // faults without one.
  const std::string& detail() const { return detail_; }

 private:
  FileFault fault_;
  std::string detail_;
};

}  // namespace daradazev
