// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/check_previous.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>

#include "platform/services/instance_record.h"
#include "platform/services/window_activation.h"

namespace daradazev {

namespace {

// What this copy holds of the record from the check until it exits.
struct GuardState {
  std::string name;
  FileMappingHandle created = nullptr;
  FileMappingHandle opened = nullptr;
  InstanceRecord* record = nullptr;
  bool countedIn = false;
};

GuardState state;

std::string ErrorText(int code) {
  // The system's own description (strerror) is already in the locale's language.
  const QString head = QCoreApplication::translate("daradazev::CheckPrevious", "System Error.  Code: %1.").arg(code);
  const QString detail = code != 0 ? QString::fromLocal8Bit(std::strerror(code))
                                   : QCoreApplication::translate("daradazev::CheckPrevious",
                                                                 "A call to an OS function failed");
  return (head + QLatin1Char('\n') + detail).toLocal8Bit().toStdString();
}

InstanceRecord* MapRecord(FileMappingHandle handle) {
  return static_cast<InstanceRecord*>(MapViewOfFile(handle, sizeof(InstanceRecord)));
}

// Nothing of the record that this copy could trust was found within the
// bound: something that is not ours sits under one of its names, there is
// no private folder to keep it in, or a lock stayed taken. The player plays
// all the same, uncounted.
bool StandAside(int error) { return error == ERROR_NOT_OURS || error == ETIMEDOUT; }

std::string Hex64(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

SystemError::SystemError(int code) : std::runtime_error(ErrorText(code)), code_(code) {}

std::string InstanceRecordName(const std::string& programPath, unsigned userId) {
  std::string stripped;
  for (char c : programPath) {
    if (c != '/') stripped += c;
  }
  // Built by appending: GCC 12 at -O3 takes `"." + std::to_string(...)` for
  // an overlapping copy and warns (-Wrestrict) on every build.
  std::string suffix(1, '.');
  suffix += std::to_string(userId);
  // NAME_MAX holds the name without its leading slash.
  if (stripped.size() + suffix.size() > NAME_MAX) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, stable across runs and builds
    for (unsigned char c : programPath) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
    stripped.resize(NAME_MAX - suffix.size() - 17);
    stripped += '-';
    stripped += Hex64(hash);
  }
  std::string name(1, '/');
  name += stripped;
  name += suffix;
  return name;
}

std::string OwnInstanceRecordName() {
  std::string path(PATH_MAX, '\0');
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return InstanceRecordName(path, ::getuid());
}

bool CheckPreviousInstance(const std::string& name, std::uint32_t window, std::int32_t limit,
                           const std::function<void(std::uint32_t)>& bringForward) {
  state.name = name;
  // The locks below share one deadline: however long each of them stays
  // taken, the start waits kLockWaitMs altogether at most.
  const LockDeadline deadline = LockDeadlineFromNow();
  // Two copies started at the same instant must not both find no record,
  // nor both read a Count below the limit.
  NamedGuardLock lock(name, deadline);
  if (!lock.Locked()) {
    if (StandAside(lock.Error())) return false;
    throw SystemError(lock.Error());
  }

  state.created = CreateFileMapping(name, sizeof(InstanceRecord), deadline);
  if (state.created == nullptr) {
    if (StandAside(GetLastError())) return false;
    throw SystemError(GetLastError());
  }

  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    state.record = MapRecord(state.created);
    if (state.record == nullptr) return true;  // unusable record: stop without touching it
    state.record->Window = window;
    state.record->Count = 1;
    state.countedIn = true;
    return false;
  }

  state.opened = OpenFileMapping(name, deadline);
  if (state.opened == nullptr) return !StandAside(GetLastError());
  state.record = MapRecord(state.opened);
  if (state.record == nullptr) return true;

  if (state.record->Count < limit) {
    state.record->Window = window;
    state.record->Count += 1;
    state.countedIn = true;
    return false;
  }

  const std::uint32_t running = state.record->Window;
  lock.Unlock();  // the running copy may itself be starting or stopping
  if (bringForward) bringForward(running);
  return true;
}

bool CheckPreviousInstance(std::uint32_t window, std::int32_t limit) {
  return CheckPreviousInstance(OwnInstanceRecordName(), window, limit,
                               [](std::uint32_t running) { RestoreApplicationWindow(running); });
}

void ReleaseInstance() {
  if (state.created == nullptr && state.opened == nullptr) {
    state = {};
    return;
  }
  // Waits kLockWaitMs at most; without the guard the count is given back
  // all the same.
  NamedGuardLock lock(state.name);
  if (state.countedIn && state.record != nullptr) state.record->Count -= 1;
  UnmapViewOfFile(state.record, sizeof(InstanceRecord));
  // Without the guard the last holder can't safely remove the record, so it
  // stays: the next copy finds no live holder and starts it afresh.
  CloseHandle(state.opened, lock.Locked());
  CloseHandle(state.created, lock.Locked());
  state = {};
}

}  // namespace daradazev
