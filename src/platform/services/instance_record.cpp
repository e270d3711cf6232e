#include "platform/services/instance_record.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace daradazev {

struct FileMapping {
  std::string name;
  int objectFd = -1;  // the shared memory object
  int holderFd = -1;  // carries this reference's shared flock
};

namespace {

thread_local int lastError = 0;

std::uint64_t Fnv1a64(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Lock files are named after the object, so copies that share the object
// share its locks; a name too long for a file name goes by its hash.
std::string LockPath(const std::string& name, const char* suffix) {
  std::string stem = name.substr(name.rfind('/') + 1);
  if (stem.size() > 200) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(name)));
    stem = hex;
  }
  return LockFileDirectory() + "/" + stem + suffix;
}

std::string HolderPath(const std::string& name) { return LockPath(name, ".holders"); }
std::string GuardPath(const std::string& name) { return LockPath(name, ".guard"); }

int OpenLockFile(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int Flock(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool SameFile(int fd, const std::string& path) {
  struct stat byFd {}, byPath {};
  return ::fstat(fd, &byFd) == 0 && ::stat(path.c_str(), &byPath) == 0 &&
         byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

FileMappingHandle Fail(FileMapping* handle) {
  lastError = errno != 0 ? errno : EIO;
  CloseFd(handle->objectFd);
  CloseFd(handle->holderFd);
  delete handle;
  return nullptr;
}

int CreateObject(const std::string& name, std::size_t size) {
  int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    int error = errno;
    ::close(fd);
    ::shm_unlink(name.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

int GetLastError() { return lastError; }

// Beside the shared memory objects themselves: every copy must find the same
// lock files whatever its environment says, or two copies could each think
// they were alone.
std::string LockFileDirectory() { return "/dev/shm"; }

// Call with the name's NamedGuardLock held: the test for live holders and the
// fresh start that follows must not interleave with another copy's.
FileMappingHandle CreateFileMapping(const std::string& name, std::size_t size) {
  errno = 0;
  auto* handle = new FileMapping{name};
  handle->holderFd = OpenLockFile(HolderPath(name));
  if (handle->holderFd < 0) return Fail(handle);

  if (Flock(handle->holderFd, LOCK_EX | LOCK_NB) == 0) {
    // Nobody alive holds the object: whatever is left under the name comes
    // from a copy that died without cleaning up.
    ::shm_unlink(name.c_str());
    handle->objectFd = CreateObject(name, size);
    if (handle->objectFd < 0) {
      const int error = errno;
      ::unlink(HolderPath(name).c_str());
      errno = error;
      return Fail(handle);
    }
    if (Flock(handle->holderFd, LOCK_SH) != 0) return Fail(handle);
    lastError = 0;
    return handle;
  }
  if (errno != EWOULDBLOCK) return Fail(handle);

  if (Flock(handle->holderFd, LOCK_SH) != 0) return Fail(handle);
  handle->objectFd = CreateObject(name, size);
  if (handle->objectFd >= 0) {
    lastError = 0;
    return handle;
  }
  if (errno != EEXIST) return Fail(handle);
  handle->objectFd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (handle->objectFd < 0) return Fail(handle);
  lastError = ERROR_ALREADY_EXISTS;
  return handle;
}

FileMappingHandle OpenFileMapping(const std::string& name) {
  errno = 0;
  auto* handle = new FileMapping{name};
  handle->holderFd = OpenLockFile(HolderPath(name));
  if (handle->holderFd < 0) return Fail(handle);
  if (Flock(handle->holderFd, LOCK_SH) != 0) return Fail(handle);
  handle->objectFd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (handle->objectFd < 0) return Fail(handle);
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
  if (removeIfLast && handle->holderFd >= 0 && Flock(handle->holderFd, LOCK_EX | LOCK_NB) == 0) {
    ::shm_unlink(handle->name.c_str());
    ::unlink(HolderPath(handle->name).c_str());
  }
  CloseFd(handle->objectFd);
  CloseFd(handle->holderFd);
  delete handle;
}

// The guard file exists only while someone holds it: each holder removes it
// before letting go. A waiter that then gets the lock on the removed file
// guards nothing with it, so it takes the lock again on the current file.
NamedGuardLock::NamedGuardLock(const std::string& name) : path_(GuardPath(name)) {
  const std::string& path = path_;
  for (;;) {
    fd_ = OpenLockFile(path);
    if (fd_ < 0 || Flock(fd_, LOCK_EX) != 0) {
      error_ = errno;
      CloseFd(fd_);
      return;
    }
    if (SameFile(fd_, path)) return;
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
