// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/check_previous.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>

#include "platform/basics/fnv1a.h"
#include "platform/single_copy/instance_record.h"
#include "platform/single_copy/window_activation.h"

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
    // The hash is stable across runs and builds: every copy finds the name.
    stripped.resize(NAME_MAX - suffix.size() - 17);
    stripped += '-';
    stripped += Hex64(Fnv1a64(programPath));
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

namespace {

enum class Round { Run, Stop, Full };

// One look at the record: count this copy in when there is room (Run), stop
// when the record is out of reach (Stop), or report the running copy's
// window when the record is full (Full). What this copy holds of the record
// stays in `state` for ReleaseInstance.
Round CheckOnce(const std::string& name, std::uint32_t window, std::int32_t limit, std::uint32_t& running) {
  state.name = name;
  // The locks below share one deadline: however long each of them stays
  // taken, the look waits kLockWaitMs altogether at most.
  const LockDeadline deadline = LockDeadlineFromNow();
  // Two copies started at the same instant must not both find no record,
  // nor both read a Count below the limit.
  NamedGuardLock lock(name, deadline);
  if (!lock.Locked()) {
    if (StandAside(lock.Error())) return Round::Run;
    throw SystemError(lock.Error());
  }

  state.created = CreateFileMapping(name, sizeof(InstanceRecord), deadline);
  if (state.created == nullptr) {
    if (StandAside(GetLastError())) return Round::Run;
    throw SystemError(GetLastError());
  }

  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    state.record = MapRecord(state.created);
    if (state.record == nullptr) return Round::Stop;  // unusable record: stop without touching it
    state.record->Window = window;
    state.record->Count = 1;
    state.countedIn = true;
    return Round::Run;
  }

  state.opened = OpenFileMapping(name, deadline);
  if (state.opened == nullptr) return StandAside(GetLastError()) ? Round::Run : Round::Stop;
  state.record = MapRecord(state.opened);
  if (state.record == nullptr) return Round::Stop;

  if (state.record->Count < limit) {
    state.record->Window = window;
    state.record->Count += 1;
    state.countedIn = true;
    return Round::Run;
  }
  running = state.record->Window;
  return Round::Full;
}

}  // namespace

bool CheckPreviousInstance(const std::string& name, std::uint32_t window, std::int32_t limit,
                           const std::function<bool(std::uint32_t)>& bringForward) {
  std::uint32_t running = 0;
  Round round = CheckOnce(name, window, limit, running);
  if (round != Round::Full) return round == Round::Stop;
  // The running copy may itself be starting or stopping: it is asked with
  // no lock held.
  if (bringForward && bringForward(running)) return true;

  // No answer that it came forward: it may be closing (its last save can
  // take a while on a slow disk), so this copy waits for the record to come
  // free and then takes its place. A copy that is stopped or hung keeps
  // the record; this one then ends after the wait, as after a hand-over.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kClosingCopyWaitMs);
  while (std::chrono::steady_clock::now() < giveUp) {
    // Let go of everything between looks, so that the last holder can
    // remove the record and a copy that died is noticed.
    ReleaseInstance();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    round = CheckOnce(name, window, limit, running);
    if (round != Round::Full) return round == Round::Stop;
  }
  return true;
}

bool CheckPreviousInstance(std::uint32_t window, std::int32_t limit) {
  return CheckPreviousInstance(OwnInstanceRecordName(), window, limit,
                               [](std::uint32_t running) { return RestoreApplicationWindow(running); });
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
