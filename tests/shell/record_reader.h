// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/single_copy/instance_record.h"
#include "shell/check_previous.h"

// Reads the shared record the way any other process of the player could,
// without taking part in the guard's locks.
inline std::optional<daradazev::InstanceRecord> ReadRecord(const std::string& name) {
  const std::string path = daradazev::SharedObjectPath(name);
  if (path.empty()) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  daradazev::InstanceRecord record{};
  bool ok = ::fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(sizeof record) &&
            ::pread(fd, &record, sizeof record, 0) == static_cast<ssize_t>(sizeof record);
  ::close(fd);
  if (!ok) return std::nullopt;
  return record;
}
