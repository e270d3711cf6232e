// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/basics/regular_file.h"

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

// The hidden name of a new file beside `target`: ".<name>.<pid>.<n>.<ns>.tmp".
std::string TemporaryPrefix(const std::string& target) { return "." + BaseNameOf(target) + "."; }

// A fresh file beside the target, named after it and unlikely to clash;
// O_EXCL makes sure it is ours. It is locked at once and stays locked
// until it has its final name, so that another copy's save never takes it
// for a leftover.
int CreateUniqueFile(const std::string& target, mode_t mode, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    name = DirectoryOf(target) + "/" + TemporaryPrefix(target) + std::to_string(::getpid()) + "." +
           std::to_string(++counter) + "." + std::to_string(now.tv_nsec) + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      // A file system without locks still has the process check.
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The process number in a leftover's name: the part after `prefix`, then
// "<pid>.<n>.<ns>.tmp" with digits only; 0 when the name is no such file.
pid_t LeftoverOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
  std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  long long pid = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t dot = part < 2 ? rest.find('.') : rest.size();
    if (dot == std::string_view::npos || dot == 0 || dot > 19) return 0;
    for (char c : rest.substr(0, dot)) {
      if (c < '0' || c > '9') return 0;
    }
    if (part == 0) pid = std::atoll(std::string(rest.substr(0, dot)).c_str());
    rest.remove_prefix(part < 2 ? dot + 1 : dot);
  }
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

// Whether the permission bits let the calling user write the file. For an
// ordinary user access() has already said so (ACLs included); root passes
// access() whatever the bits say, and is held to them here.
bool BitsAllowWriting(const struct stat& info) {
  if (::geteuid() != 0) return true;
  if (info.st_uid == 0) return (info.st_mode & S_IWUSR) != 0;
  if (info.st_gid == ::getegid()) return (info.st_mode & S_IWGRP) != 0;
  const int size = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(size > 0 ? size : 0));
  const int count = groups.empty() ? 0 : ::getgroups(size, groups.data());
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<std::size_t>(i)] == info.st_gid) return (info.st_mode & S_IWGRP) != 0;
  }
  return (info.st_mode & S_IWOTH) != 0;
}

int OpenRegularForReading(const char* path) {
  using Outcome = RegularFileOpening::Outcome;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const RegularFileOpening opening = OpenRegularFile(path);
    switch (opening.outcome) {
      case Outcome::Opened:
        return opening.fd;
      case Outcome::Failed:
      case Outcome::CheckFailed:
        errno = opening.error;
        return -1;
      case Outcome::NotRegular:
        errno = opening.type == S_IFDIR ? EISDIR : EINVAL;
        return -1;
      case Outcome::Replaced:
        break;  // look again
    }
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

const ProfileReadCalls& SystemProfileReadCalls() {
  static const ProfileReadCalls calls{&OpenRegularForReading, &ReadSome};
  return calls;
}

ProfileFileText ReadProfileFile(const std::string& path, const ProfileReadCalls& calls) {
  ProfileFileText result;
  // Only a regular file is read: a pipe or a device (a link to /dev/zero)
  // could keep the read going for ever, and a directory has no text.
  const int fd = calls.Open(path.c_str());
  if (fd < 0) {
    result.error = errno;
    result.status = errno == ENOENT ? ProfileFileText::Status::Missing : ProfileFileText::Status::Failed;
    return result;
  }
  std::vector<char> buffer(16 * 1024);
  int error = 0;
  for (;;) {
    const ssize_t got = calls.Read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      error = errno;  // EISDIR for a directory in the file's place
      break;
    }
    if (got == 0) break;
    if (result.text.size() + static_cast<std::size_t>(got) > ProfileFileSizeLimit) {
      error = EFBIG;
      break;
    }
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
    // who made the file read-only means it not to change, also when the
    // game runs as root.
    if (::access(target.c_str(), W_OK) != 0) return errno;
    if (!BitsAllowWriting(old)) return EACCES;
    mode = old.st_mode & 07777;
    keepMode = true;
  }

  // Before a new file takes room: on a nearly full disk the leftovers of
  // killed saves could take the space this one needs.
  RemoveAbandonedFiles(target);

  std::string temporary;
  const int fd = CreateUniqueFile(target, keepMode ? 0600 : mode, temporary);
  if (fd < 0) return errno;

  int error = WriteAll(fd, contents);
  if (!error && keepMode && ::fchmod(fd, mode) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  // Renamed while still open, and so locked. The bytes are synced by now,
  // so the close that follows can lose nothing of them.
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) ::unlink(temporary.c_str());
  ::close(fd);
  if (error) return error;

  // Make the rename itself durable. The new file is already in place, so a
  // folder that cannot be synced does not turn the save into a failure.
  const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

void RemoveAbandonedFiles(const std::string& target) {
  const std::string folder = DirectoryOf(target);
  const std::string prefix = TemporaryPrefix(target);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  std::vector<std::pair<std::string, pid_t>> candidates;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = LeftoverOwner(entry->d_name, prefix);
    if (owner != 0 && owner != ::getpid()) candidates.emplace_back(entry->d_name, owner);
  }
  for (const auto& [name, owner] : candidates) {
    // Only a regular file of this user, looked at without following a link
    // and opened as the very file looked at.
    struct stat looked {};
    if (::fstatat(dirFd, name.c_str(), &looked, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(looked.st_mode) || looked.st_uid != ::geteuid()) continue;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == looked.st_dev && opened.st_ino == looked.st_ino;
    // A write under way holds its file locked; where the file system has
    // no locks, the process it is named after must be gone.
    const bool unlocked = same && (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
    if (unlocked && ::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(dirFd, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(dir);  // closes dirFd
}

}  // namespace daradazev
