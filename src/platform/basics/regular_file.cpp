// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/basics/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace daradazev {

RegularFileOpening OpenRegularFile(const char* path) {
  using Outcome = RegularFileOpening::Outcome;
  RegularFileOpening result;
  struct stat looked {};
  // A failed stat, and likewise a failed open below, keeps the default outcome, Failed, with errno
  // saved before any later call can overwrite it.
  if (::stat(path, &looked) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(looked.st_mode)) {
    result.outcome = Outcome::NotRegular;
    result.type = looked.st_mode & S_IFMT;
    return result;
  }
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    result.outcome = Outcome::CheckFailed;
    result.error = errno;
  } else if (opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino || !S_ISREG(opened.st_mode)) {
    result.outcome = Outcome::Replaced;
    result.type = opened.st_mode & S_IFMT;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    // If O_NONBLOCK cannot be cleared, the descriptor is closed below rather than handed over half
    // set up; only the Opened branch returns before that close.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      result.outcome = Outcome::CheckFailed;
      result.error = errno;
    } else {
      result.outcome = Outcome::Opened;
      result.fd = fd;
      return result;
    }
  }
  ::close(fd);
  return result;
}

ssize_t ReadSome(int fd, void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace daradazev
