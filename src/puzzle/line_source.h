// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "puzzle/puzzle_tables.h"

namespace daradazev {

// The system calls through which puzzle files are read. Tests swap in
// their own to make an open, a read or a close fail at a chosen moment.
struct FileCalls {
  // Opens a regular file for reading, links followed; -1 with errno set on
  // failure. A directory in place of the file fails with EISDIR, anything
  // else that is no regular file (a pipe, a device, a socket) with EACCES,
  // here rather than at a read that might never end. Such a thing is known
  // by its type alone and never opened.
  int (*Open)(const char* path);
  ssize_t (*Read)(int fd, void* buffer, std::size_t size);
  int (*Close)(int fd);
};
const FileCalls& SystemFileCalls();

// What a failed open, read or close (errno `error`) is to the player.
FileFault PuzzleFault(int error);
// The same in English: PuzzleError(error).what().
std::string PuzzleErrorMessage(int error);

// Reads lines 1..count of the file, each with room for `capacity` bytes,
// and hands each to `store` with its number (from 1). A line end is LF or
// CR LF; a lone CR is dropped; the rest of an overlong line is skipped; the
// last line needs no line end. Lines beyond the end of a short file are not
// handed over. Stops reading once `count` lines are in. Throws PuzzleError
// at the first failed call; lines handed over before it stay handed over.
void ReadLines(const std::string& path, std::size_t capacity, int count,
               const std::function<void(int, std::string_view)>& store,
               const FileCalls& calls = SystemFileCalls());

void LoadDailyFile(PuzzleTables& tables, const std::string& path, const FileCalls& calls);
void LoadBonusFile(PuzzleTables& tables, const std::string& path, const FileCalls& calls);
void LoadPuzzles(PuzzleTables& tables, const std::string& directory, const FileCalls& calls);

}  // namespace daradazev
