// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_copy/instance_record.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/basics/fnv1a.h"
#include "platform/single_copy/runtime_folder.h"

namespace daradazev {

struct FileMapping {
  std::string objectPath;
  std::string holderPath;
  int objectFd = -1;  // the shared object
  int holderFd = -1;  // carries this reference's shared flock
};

namespace {

using Clock = std::chrono::steady_clock;

thread_local int lastError = 0;

// One name of the object: a slash and then a file name.
bool ValidName(const std::string& name) {
  return name.size() > 1 && name.size() - 1 <= NAME_MAX && name.front() == '/' &&
         name.find('/', 1) == std::string::npos;
}

// Lock files are named after the object, so copies that share the object
// share its locks; a name too long for a file name goes by its hash.
std::string LockPath(const std::string& folder, const std::string& name, const char* suffix) {
  std::string stem = name.substr(1);
  if (stem.size() > 200) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(name)));
    stem = hex;
  }
  return folder + "/" + stem + suffix;
}

// What a file of ours looks like: a plain file of this user that nobody
// else may write.
bool Ours(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens `path` without following a link and checks what it opened; -1 with
// `error` set when either fails.
int OpenOwn(const std::string& path, int flags, int& error) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A link under the name (ELOOP with O_NOFOLLOW), a file we may not open
    // or a socket is nobody's file of ours either: the caller stands aside
    // rather than failing the start.
    error = errno == ELOOP || errno == EACCES || errno == EPERM || errno == ENXIO ? ERROR_NOT_OURS : errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  if (!Ours(info)) {
    error = ERROR_NOT_OURS;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes `path` when it is a file of ours; true when nothing of ours or
// anybody else's is left there.
bool RemoveOwn(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return Ours(info) && (::unlink(path.c_str()) == 0 || errno == ENOENT);
}

// Takes a flock, waiting until `deadline` at most (ETIMEDOUT after it).
int LockBefore(int fd, int operation, Clock::time_point deadline, int& error) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error = errno;
      return -1;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      error = ETIMEDOUT;
      return -1;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool SameFile(int fd, const std::string& path) {
  struct stat byFd {}, byPath {};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byPath) == 0 && byFd.st_dev == byPath.st_dev &&
         byFd.st_ino == byPath.st_ino;
}

FileMappingHandle Fail(FileMapping* handle, int error) {
  lastError = error != 0 ? error : EIO;
  CloseFd(handle->objectFd);
  CloseFd(handle->holderFd);
  delete handle;
  return nullptr;
}

// A new handle with the paths of `name`, or nullptr with lastError set.
FileMapping* NewHandle(const std::string& name) {
  if (!ValidName(name)) {
    lastError = EINVAL;
    return nullptr;
  }
  const std::string folder = InstanceRecordFolder();
  if (folder.empty()) {
    lastError = ERROR_NOT_OURS;
    return nullptr;
  }
  return new FileMapping{folder + name, LockPath(folder, name, ".holders")};
}

int CreateObject(const std::string& path, std::size_t size, int& error) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return -1;
  }
  return fd;
}

}  // namespace

int GetLastError() { return lastError; }

LockDeadline LockDeadlineFromNow() { return Clock::now() + std::chrono::milliseconds(kLockWaitMs); }

// Only this user's own processes can reach it, so whatever is found there
// was put there by this user's copies. A copy started with another runtime
// folder keeps its record elsewhere and runs on its own.
std::string InstanceRecordFolder() { return PrivateRuntimeFolder(); }

std::string SharedObjectPath(const std::string& name) {
  if (!ValidName(name)) return {};
  const std::string folder = InstanceRecordFolder();
  return folder.empty() ? std::string() : folder + name;
}

// Call with the name's NamedGuardLock held: the test for live holders and the
// fresh start that follows must not interleave with another copy's.
FileMappingHandle CreateFileMapping(const std::string& name, std::size_t size, LockDeadline deadline) {
  FileMapping* handle = NewHandle(name);
  if (handle == nullptr) return nullptr;
  int error = 0;
  handle->holderFd = OpenOwn(handle->holderPath, O_RDWR | O_CREAT, error);
  if (handle->holderFd < 0) return Fail(handle, error);

  int locked;
  do {
    locked = ::flock(handle->holderFd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    // Nobody alive holds the object: whatever is left under the name comes
    // from a copy that died without cleaning up.
    if (!RemoveOwn(handle->objectPath)) error = ERROR_NOT_OURS;
    if (error == 0) handle->objectFd = CreateObject(handle->objectPath, size, error);
    if (handle->objectFd < 0) {
      ::unlink(handle->holderPath.c_str());
      return Fail(handle, error);
    }
    if (LockBefore(handle->holderFd, LOCK_SH, deadline, error) != 0) return Fail(handle, error);
    lastError = 0;
    return handle;
  }
  if (errno != EWOULDBLOCK) return Fail(handle, errno);

  if (LockBefore(handle->holderFd, LOCK_SH, deadline, error) != 0) return Fail(handle, error);
  handle->objectFd = CreateObject(handle->objectPath, size, error);
  if (handle->objectFd >= 0) {
    lastError = 0;
    return handle;
  }
  if (error != EEXIST) return Fail(handle, error);
  handle->objectFd = OpenOwn(handle->objectPath, O_RDWR, error);
  if (handle->objectFd < 0) return Fail(handle, error);
  lastError = ERROR_ALREADY_EXISTS;
  return handle;
}

FileMappingHandle OpenFileMapping(const std::string& name, LockDeadline deadline) {
  FileMapping* handle = NewHandle(name);
  if (handle == nullptr) return nullptr;
  int error = 0;
  handle->holderFd = OpenOwn(handle->holderPath, O_RDWR | O_CREAT, error);
  if (handle->holderFd < 0) return Fail(handle, error);
  if (LockBefore(handle->holderFd, LOCK_SH, deadline, error) != 0) return Fail(handle, error);
  handle->objectFd = OpenOwn(handle->objectPath, O_RDWR, error);
  if (handle->objectFd < 0) return Fail(handle, error);
  lastError = 0;
  return handle;
}

void* MapViewOfFile(FileMappingHandle handle, std::size_t size) {
  if (handle == nullptr || handle->objectFd < 0) {
    lastError = EBADF;
    return nullptr;
  }
  // Touching bytes past the end of a shorter object would kill the process
  // with SIGBUS, so such an object simply can't be mapped.
  struct stat info {};
  if (::fstat(handle->objectFd, &info) != 0) {
    lastError = errno;
    return nullptr;
  }
  if (info.st_size < static_cast<off_t>(size)) {
    lastError = EINVAL;
    return nullptr;
  }
  void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, handle->objectFd, 0);
  if (view == MAP_FAILED) {
    lastError = errno;
    return nullptr;
  }
  lastError = 0;
  return view;
}

void UnmapViewOfFile(void* view, std::size_t size) {
  if (view != nullptr) ::munmap(view, size);
}

// Call with the name's NamedGuardLock held when removing, so that no other
// copy opens the lock files while the last holder removes them.
void CloseHandle(FileMappingHandle handle, bool removeIfLast) {
  if (handle == nullptr) return;
  if (removeIfLast && handle->holderFd >= 0 && ::flock(handle->holderFd, LOCK_EX | LOCK_NB) == 0) {
    RemoveOwn(handle->objectPath);
    RemoveOwn(handle->holderPath);
  }
  CloseFd(handle->objectFd);
  CloseFd(handle->holderFd);
  delete handle;
}

// The guard file exists only while someone holds it: each holder removes it
// before letting go. A waiter that then gets the lock on the removed file
// guards nothing with it, so it takes the lock again on the current file.
NamedGuardLock::NamedGuardLock(const std::string& name, LockDeadline deadline) {
  if (!ValidName(name)) {
    error_ = EINVAL;
    return;
  }
  const std::string folder = InstanceRecordFolder();
  if (folder.empty()) {
    error_ = ERROR_NOT_OURS;
    return;
  }
  path_ = LockPath(folder, name, ".guard");
  for (;;) {
    fd_ = OpenOwn(path_, O_RDWR | O_CREAT, error_);
    if (fd_ < 0) return;
    if (LockBefore(fd_, LOCK_EX, deadline, error_) != 0) {
      CloseFd(fd_);
      return;
    }
    if (SameFile(fd_, path_)) {
      error_ = 0;
      return;
    }
    CloseFd(fd_);
  }
}

NamedGuardLock::~NamedGuardLock() { Unlock(); }

void NamedGuardLock::Unlock() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  CloseFd(fd_);
}

}  // namespace daradazev
