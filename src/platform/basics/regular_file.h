// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace daradazev {

// How opening a regular file for reading went. Each caller turns it into
// its own report.
struct RegularFileOpening {
  enum class Outcome {
    Opened,       // `fd` is the file, in blocking mode, close-on-exec
    Failed,       // looking at the path or opening it failed: `error`
    NotRegular,   // something else is at the path (`type`); never opened
    Replaced,     // what was opened is not what was looked at (`type`: what was opened)
    CheckFailed,  // what was opened could not be examined or set up: `error`
  };
  Outcome outcome = Outcome::Failed;
  int fd = -1;    // the caller's to close, when Opened
  int error = 0;  // errno
  mode_t type = 0;  // S_IFDIR, S_IFIFO, ... of the thing found
};

// Opens the regular file at `path` (symbolic links followed) for reading.
// Only a regular file is opened: the type is learned by stat first, since
// opening a device may have side effects (a tape rewinds, a modem dials)
// and a pipe's open waits for a writer. The open itself does not wait
// (O_NONBLOCK) should a pipe have taken the file's place since, and what
// was opened must then be the very file that was looked at; the descriptor
// is put back into blocking mode before it is handed over.
RegularFileOpening OpenRegularFile(const char* path);

// read(2) that is not cut short by a signal: an interrupted read is simply
// tried again. Returns what read(2) returns; errno tells a failure.
ssize_t ReadSome(int fd, void* buffer, std::size_t size);

}  // namespace daradazev
