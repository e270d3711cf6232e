// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The file side of the profile functions: reading an ini file whole and
// replacing it whole, never in place.
namespace daradazev {

struct ProfileFileText {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string text;  // the file's bytes when Read
  int error = 0;     // errno when Failed
};

// A profile holds a few short lines. A file beyond this size is no profile
// a program wrote: it is not read (EFBIG), which keeps a start-up quick and
// a save from copying it, and it is never replaced.
inline constexpr std::size_t ProfileFileSizeLimit = std::size_t(4) << 20;

// The system calls a read goes through. Tests swap in their own to make an
// open or a read fail with a chosen errno.
struct ProfileReadCalls {
  // The regular file at the path, open for reading; -1 with errno set
  // otherwise (ENOENT: nothing there).
  int (*Open)(const char* path);
  ssize_t (*Read)(int fd, void* buffer, std::size_t size);
};
// Open: OpenRegularFile, looking again at a file replaced between the look
// and the open (a save of another copy renaming its new file into place);
// a directory fails with EISDIR, anything else that is no regular file (a
// pipe, a device, a socket) with EINVAL, a file replaced again and again
// with EAGAIN. Read: read(2), EINTR retried.
const ProfileReadCalls& SystemProfileReadCalls();

// The whole file. Missing only when nothing is at the path (ENOENT);
// anything but a regular file in its place (a directory, a pipe, a device,
// a socket), a refused read or a file over ProfileFileSizeLimit is Failed.
// Such a thing is recognised by its type alone and never opened, so it
// neither waits on a pipe's writer nor wakes a device.
ProfileFileText ReadProfileFile(const std::string& path,
                                const ProfileReadCalls& calls = SystemProfileReadCalls());

// Where a write to `path` lands: symbolic links followed to their final
// target (which need not exist yet). Returns `path` itself when it is no
// link.
std::string ResolveProfilePath(const std::string& path);

// Replaces the file at `path` (links followed) by `contents`, all or
// nothing: the bytes go to a new file beside it, are synced to disk and
// then renamed over the old file, so a crash or a full disk leaves either
// the old file or the new one, never a mix. The old file's permission bits
// are kept; missing parent folders are created (mode 0700). Anything but a
// regular file at the target (a directory, a pipe, a device, a socket) is
// left in place and fails the write; so is a loop of links (ELOOP), none of
// which is replaced by a file. A file whose permission bits forbid writing
// is not replaced either (EACCES), whoever runs the program, root included.
// On failure the temporary file is removed, the old file is untouched, and
// the errno is returned; 0 on success.
//
// New files of saves that were killed before their rename are removed
// first (RemoveAbandonedFiles), so they never pile up.
int ReplaceProfileFile(const std::string& path, std::string_view contents);

// Removes the new files that writes to `target` (a path without links)
// left behind when their process died before the rename: the hidden
// ".<name>.<pid>.<n>.<ns>.tmp" beside it, a regular file of this user whose
// process is gone and which no write holds locked. A file of a write under
// way, in this process or another, is left alone.
void RemoveAbandonedFiles(const std::string& target);

}  // namespace daradazev
