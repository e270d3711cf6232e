// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace daradazev {

// Reads the program's own constant data out of the program file rather
// than out of memory. Data needed once and then never again (the icon's
// pictures, sent to the window system as the game starts) is copied to the
// reader's buffer through the file, and its pages never become part of the
// program's memory.
class ProgramFileReader {
 public:
  ProgramFileReader();
  ~ProgramFileReader();
  ProgramFileReader(const ProgramFileReader&) = delete;
  ProgramFileReader& operator=(const ProgramFileReader&) = delete;

  // Copies `size` bytes of constant data at `address`, part of the program
  // as loaded from its file, into `buffer`. False when the file cannot give
  // them (no /proc, a read error, data that was not loaded from the file);
  // the caller then reads them from memory.
  bool Read(const void* address, void* buffer, std::size_t size);

 private:
  int fd_ = -1;
};

}  // namespace daradazev
