// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace daradazev {

// A named block of shared memory that lives exactly as long as some running
// process holds it, the way a paging-file backed mapping does on other
// systems. It is a file in the user's private runtime folder, so that only
// this user's own processes ever meet it; another local user can neither
// read, forge, squat nor lock it. A file outlives a crashed process, so each
// holder also keeps a shared flock on a lock file tied to the name; whoever
// can take that lock exclusively knows nobody alive holds the object and may
// recreate it fresh or remove it.
//
// Every file is opened without following links and checked once open: a
// regular file of this user that nobody else may write. Anything else under
// one of the names belongs to somebody else; it is neither read, changed
// nor removed (ERROR_NOT_OURS). Every wait for a lock ends at the deadline
// the caller gives (ETIMEDOUT); by default kLockWaitMs after the call. A
// caller that takes several locks in a row passes them one deadline, so
// that the waits together stay within it.

inline constexpr int ERROR_ALREADY_EXISTS = 183;
inline constexpr int ERROR_NOT_OURS = 0x10001;  // beyond every errno value

inline constexpr int kLockWaitMs = 4000;

using LockDeadline = std::chrono::steady_clock::time_point;
// kLockWaitMs from now.
LockDeadline LockDeadlineFromNow();

struct FileMapping;  // opaque: one holder's reference to the object
using FileMappingHandle = FileMapping*;

// The error of the last call below on this thread: an errno value,
// ERROR_NOT_OURS, or ERROR_ALREADY_EXISTS after CreateFileMapping found the
// object in place.
int GetLastError();

// Creates the object of `size` bytes under `name` ("/something", no other
// slash), or opens it when a live holder has it already (then
// GetLastError() reports ERROR_ALREADY_EXISTS). A fresh object is
// zero-filled. nullptr on failure.
FileMappingHandle CreateFileMapping(const std::string& name, std::size_t size,
                                    LockDeadline deadline = LockDeadlineFromNow());

// Opens the object when it exists; nullptr otherwise.
FileMappingHandle OpenFileMapping(const std::string& name, LockDeadline deadline = LockDeadlineFromNow());

// Maps `size` bytes of the object for reading and writing; nullptr on failure.
void* MapViewOfFile(FileMappingHandle handle, std::size_t size);
void UnmapViewOfFile(void* view, std::size_t size);

// Gives this reference back; the last holder to leave removes the object
// and its lock files unless told not to.
void CloseHandle(FileMappingHandle handle, bool removeIfLast = true);

// Serialises whole check-and-count sequences between processes on `name`:
// an exclusive flock on a guard file beside the lock file, waited for until
// the deadline at most.
class NamedGuardLock {
 public:
  explicit NamedGuardLock(const std::string& name, LockDeadline deadline = LockDeadlineFromNow());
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

// Folder of the objects and their lock files: the user's private runtime
// folder; empty when there is none.
std::string InstanceRecordFolder();

// Where the object of `name` lives; empty when `name` is not a valid name
// or there is no private folder.
std::string SharedObjectPath(const std::string& name);

}  // namespace daradazev
