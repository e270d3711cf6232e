// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_copy/runtime_folder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace daradazev {

namespace {

// /tmp is sticky: once the folder is ours, nobody else can move or replace
// it, so a check of the path holds for as long as we use it.
bool PrivateFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

std::string FallbackRuntimeFolder() {
  const std::string folder = "/tmp/daradazev-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  return PrivateFolder(folder) ? folder : std::string();
}

std::string SessionRuntimeFolder() { return "/run/user/" + std::to_string(::getuid()); }

std::string PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && PrivateFolder(runtime)) return runtime;
  // Started without the variable (a cron job, `sudo -u`), or with another
  // user's (`su`): the folder the desktop session gives this user is where
  // a copy started from the desktop keeps its record, so look there before
  // falling back to /tmp. /run/user is root's and not writable by others,
  // so a folder there that passes the check stays ours.
  const std::string session = SessionRuntimeFolder();
  if (PrivateFolder(session)) return session;
  return FallbackRuntimeFolder();
}

}  // namespace daradazev
