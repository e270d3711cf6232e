#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace daradazev {

// A named block of shared memory that lives exactly as long as some running
// process holds it, the way a paging-file backed mapping does on other
// systems. POSIX shared memory outlives a crashed process, so each holder
// also keeps a shared flock on a lock file tied to the name; whoever can take
// that lock exclusively knows nobody alive holds the object and may recreate
// it fresh or remove it.

inline constexpr int ERROR_ALREADY_EXISTS = 183;

struct FileMapping;  // opaque: one holder's reference to the object
using FileMappingHandle = FileMapping*;

// The error of the last call below on this thread: an errno value, or
// ERROR_ALREADY_EXISTS after CreateFileMapping found the object in place.
int GetLastError();

// Creates the object of `size` bytes under `name` ("/something"), or opens
// it when a live holder has it already (then GetLastError() reports
// ERROR_ALREADY_EXISTS). A fresh object is zero-filled. nullptr on failure.
FileMappingHandle CreateFileMapping(const std::string& name, std::size_t size);

// Opens the object when it exists; nullptr otherwise.
FileMappingHandle OpenFileMapping(const std::string& name);

// Maps `size` bytes of the object for reading and writing; nullptr on failure.
void* MapViewOfFile(FileMappingHandle handle, std::size_t size);
void UnmapViewOfFile(void* view, std::size_t size);

// Gives this reference back; the last holder to leave removes the object
// and its lock files unless told not to.
void CloseHandle(FileMappingHandle handle, bool removeIfLast = true);

// Serialises whole check-and-count sequences between processes on `name`:
// an exclusive flock on a guard file beside the lock file.
class NamedGuardLock {
 public:
  explicit NamedGuardLock(const std::string& name);
  ~NamedGuardLock();
  NamedGuardLock(const NamedGuardLock&) = delete;
  NamedGuardLock& operator=(const NamedGuardLock&) = delete;

  bool Locked() const { return fd_ >= 0; }
  int Error() const { return error_; }
  void Unlock();

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

// Folder of the lock files (a memory file system, emptied at every boot).
std::string LockFileDirectory();

}  // namespace daradazev
