// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace daradazev {

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p; an existing folder is fine.
int CreateDirectories(const std::string& dir) {
  struct stat info {};
  if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const std::string parent = DirectoryOf(dir);
  if (parent != dir) {
    if (const int error = CreateDirectories(parent)) return error;
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A fresh file beside the target, named after it and unlikely to clash;
// O_EXCL makes sure it is ours.
int CreateUniqueFile(const std::string& target, mode_t mode, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    name = DirectoryOf(target) + "/." + BaseNameOf(target) + "." + std::to_string(::getpid()) +
           "." + std::to_string(++counter) + "." + std::to_string(now.tv_nsec) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// 0 when `fd` is a regular file, now in blocking mode; else the errno to
// report (EISDIR for a directory, EINVAL for a pipe, device or socket).
int RequireRegularFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

// Opens the regular file at `path` (links followed) for reading; -1 with
// `status` and `error` set otherwise. The type is learned by stat before
// anything is opened: opening a device may have side effects (a tape
// rewinds, a modem dials), and a pipe's open would wait for a writer. What
// was opened is then checked to be the very file that was looked at.
int OpenRegularForReading(const std::string& path, ProfileFileText& result) {
  // A file replaced between the look and the open (a save of another copy
  // renaming its new file into place) is looked at again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat looked {};
    if (::stat(path.c_str(), &looked) != 0) {
      result.status = errno == ENOENT ? ProfileFileText::Status::Missing : ProfileFileText::Status::Failed;
      result.error = errno;
      return -1;
    }
    result.status = ProfileFileText::Status::Failed;
    if (!S_ISREG(looked.st_mode)) {
      result.error = S_ISDIR(looked.st_mode) ? EISDIR : EINVAL;
      return -1;
    }
    // O_NONBLOCK still: should a pipe have taken the file's place since, the
    // open must not wait for its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      result.status = errno == ENOENT ? ProfileFileText::Status::Missing : ProfileFileText::Status::Failed;
      result.error = errno;
      return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && (opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino)) {
      ::close(fd);
      result.error = EAGAIN;
      continue;
    }
    if (const int error = RequireRegularFile(fd)) {
      ::close(fd);
      result.error = error;
      return -1;
    }
    return fd;
  }
  return -1;
}

}  // namespace

ProfileFileText ReadProfileFile(const std::string& path) {
  ProfileFileText result;
  // Only a regular file is read: a pipe or a device (a link to /dev/zero)
  // could keep the read going for ever, and a directory has no text.
  const int fd = OpenRegularForReading(path, result);
  if (fd < 0) return result;
  std::vector<char> buffer(16 * 1024);
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;  // EISDIR for a directory in the file's place
      break;
    }
    if (got == 0) break;
    result.text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error) {
    result.status = ProfileFileText::Status::Failed;
    result.error = error;
    result.text.clear();
  } else {
    result.status = ProfileFileText::Status::Read;
  }
  return result;
}

std::string ResolveProfilePath(const std::string& path) {
  std::string current = path;
  // The same bound the kernel puts on a chain of links.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
    if (length < 0) return current;
    const std::string link(target.data(), static_cast<std::size_t>(length));
    current = (!link.empty() && link.front() == '/') ? link : DirectoryOf(current) + "/" + link;
  }
  return current;  // a loop of links: the write then fails on it (ELOOP)
}

int ReplaceProfileFile(const std::string& path, std::string_view contents) {
  const std::string target = ResolveProfilePath(path);
  if (const int error = CreateDirectories(DirectoryOf(target))) return error;

  mode_t mode = 0666;  // a new file: the umask decides
  bool keepMode = false;
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    // Only a file that is truly not there is created. A loop of links (or a
    // chain longer than the kernel follows) must fail the write: renaming
    // over it would put a file in place of one of the links.
    if (errno != ENOENT) return errno;
  } else {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    // A pipe, a device or a socket is not replaced by a file of ours.
    if (!S_ISREG(old.st_mode)) return EINVAL;
    // Replacing the file needs only the folder's write permission; a player
    // who made the file read-only means it not to change.
    if (::access(target.c_str(), W_OK) != 0) return errno;
    mode = old.st_mode & 07777;
    keepMode = true;
  }

  std::string temporary;
  const int fd = CreateUniqueFile(target, keepMode ? 0600 : mode, temporary);
  if (fd < 0) return errno;

  int error = WriteAll(fd, contents);
  if (!error && keepMode && ::fchmod(fd, mode) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }

  // Make the rename itself durable. The new file is already in place, so a
  // folder that cannot be synced does not turn the save into a failure.
  const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace daradazev
