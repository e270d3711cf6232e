// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace daradazev {

namespace {

// Only a regular file is read. A named pipe, a device (a link to /dev/zero)
// or a socket could keep the load waiting or reading for ever, and Linux
// lets a directory be opened for reading; all of them fail here, so the
// player hears "File access denied" at once. The type is learned by stat
// before anything is opened, since opening a device may have side effects
// of its own; what was then opened must be the very file that was looked
// at. The open itself must not wait for a pipe's writer should one have
// taken the file's place meanwhile, hence O_NONBLOCK until the type is
// known. Links are followed: a pack author may link the files from
// elsewhere.
int OpenForReading(const char* path) {
  struct stat looked {};
  if (::stat(path, &looked) != 0) return -1;
  if (!S_ISREG(looked.st_mode)) {
    errno = S_ISDIR(looked.st_mode) ? EISDIR : EACCES;
    return -1;
  }
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A socket, or a device without a driver behind it, cannot be opened at
    // all; to the player it is no file of ours either.
    if (errno == ENXIO) errno = EACCES;
    return -1;
  }
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (info.st_dev != looked.st_dev || info.st_ino != looked.st_ino || !S_ISREG(info.st_mode)) {
    // Swapped for something else between the look and the open.
    error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

ssize_t ReadSome(int fd, void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

int CloseFile(int fd) { return ::close(fd); }

[[noreturn]] void Fail(int error) { throw PuzzleError(PuzzleErrorMessage(error)); }

}  // namespace

const FileCalls& SystemFileCalls() {
  static const FileCalls calls{&OpenForReading, &ReadSome, &CloseFile};
  return calls;
}

std::string PuzzleErrorMessage(int error) {
  switch (error) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(error);
  }
}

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
