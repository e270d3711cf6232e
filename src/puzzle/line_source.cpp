// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/basics/regular_file.h"

namespace daradazev {

namespace {

// Only a regular file is read. A named pipe, a device (a link to /dev/zero)
// or a socket could keep the load waiting or reading for ever, and Linux
// lets a directory be opened for reading; all of them fail here, so the
// player hears "File access denied" at once. The type is learned by stat
// before anything is opened (OpenRegularFile). Links are followed: a pack
// author may link the files from elsewhere.
int OpenForReading(const char* path) {
  using Outcome = RegularFileOpening::Outcome;
  const RegularFileOpening opening = OpenRegularFile(path);
  switch (opening.outcome) {
    case Outcome::Opened:
      return opening.fd;
    case Outcome::Failed:
      // A socket, or a device without a driver behind it, cannot be opened
      // at all; to the player it is no file of ours either.
      errno = opening.error == ENXIO ? EACCES : opening.error;
      return -1;
    case Outcome::CheckFailed:
      errno = opening.error;
      return -1;
    case Outcome::NotRegular:
    case Outcome::Replaced:  // swapped for something else between the look and the open
      errno = opening.type == S_IFDIR ? EISDIR : EACCES;
      return -1;
  }
  errno = EACCES;
  return -1;
}

int CloseFile(int fd) { return ::close(fd); }

[[noreturn]] void Fail(int error) { throw PuzzleError(error); }

}  // namespace

const FileCalls& SystemFileCalls() {
  static const FileCalls calls{&OpenForReading, &ReadSome, &CloseFile};
  return calls;
}

FileFault PuzzleFault(int error) {
  switch (error) {
    case ENOENT:
      return FileFault::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return FileFault::InvalidName;
    case EMFILE:
    case ENFILE:
      return FileFault::TooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
      return FileFault::AccessDenied;
    default:
      return FileFault::SystemError;
  }
}

PuzzleError::PuzzleError(int systemError)
    : FileError(PuzzleFault(systemError),
                PuzzleFault(systemError) == FileFault::SystemError ? std::to_string(systemError) : std::string()) {}

std::string PuzzleErrorMessage(int error) { return PuzzleError(error).what(); }

void ReadLines(const std::string& path, std::size_t capacity, int count,
               const std::function<void(int, std::string_view)>& store,
               const FileCalls& calls) {
  const int fd = calls.Open(path.c_str());
  if (fd < 0) Fail(errno);

  std::vector<char> buffer(64 * 1024);
  std::string line;
  line.reserve(capacity);
  int number = 1;            // the line being read
  bool lineStarted = false;  // any byte of it seen yet
  bool full = false;         // capacity reached: skip to the line end
  bool pendingCr = false;    // a CR whose follower is not known yet

  auto finishLine = [&] {
    store(number, line);
    ++number;
    line.clear();
    lineStarted = full = false;
  };

  while (number <= count) {
    const ssize_t got = calls.Read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      const int error = errno;
      calls.Close(fd);
      Fail(error);
    }
    if (got == 0) break;
    for (ssize_t i = 0; i < got && number <= count; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (pendingCr) {
        pendingCr = false;
        if (c == '\n') {
          finishLine();
          continue;
        }
        // The CR stood alone: it is dropped and the line goes on.
      }
      if (c == '\r') {
        pendingCr = true;
        lineStarted = true;
      } else if (c == '\n') {
        finishLine();
      } else {
        lineStarted = true;
        if (!full) {
          line.push_back(c);
          full = line.size() >= capacity;
        }
      }
    }
  }
  // The last line of a file needs no line end.
  if (number <= count && lineStarted) finishLine();

  if (calls.Close(fd) != 0) Fail(errno);
}

}  // namespace daradazev
