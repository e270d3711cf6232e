// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The whole file. Missing only when nothing is at the path (ENOENT);
// anything but a regular file in its place (a directory, a pipe, a device,
// a socket) or a refused read is Failed. Such a thing is recognised by its
// type alone and never opened, so it neither waits on a pipe's writer nor
// wakes a device.
ProfileFileText ReadProfileFile(const std::string& path);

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
// which is replaced by a file. On failure the temporary file is
// removed, the old file is untouched, and the errno is returned; 0 on
// success.
int ReplaceProfileFile(const std::string& path, std::string_view contents);

}  // namespace daradazev
