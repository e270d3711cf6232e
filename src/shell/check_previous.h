// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace daradazev {

// The shared record every running copy of the same program file opens.
struct InstanceRecord {
  std::uint32_t Window;  // application window of the copy that counted itself in last
  std::int32_t Count;    // copies counted in
};
static_assert(sizeof(InstanceRecord) == 8);

// Raised when the shared record can't be created. Its text reads
// "System Error.  Code: <code>." and the system's message on the next line.
class SystemError : public std::runtime_error {
 public:
  explicit SystemError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// The record's name for a program file: a slash, then its full path with
// every path separator removed and this user's number. The record lives in
// the user's private runtime folder, where no other user can reach it. A
// path too long for a name goes by a hash of the whole path.
std::string InstanceRecordName(const std::string& programPath, unsigned userId);

// The name for the running program file (/proc/self/exe) and this user.
std::string OwnInstanceRecordName();

// How long a copy that found the record full and got no answer that the
// running copy came forward waits for the record to come free.
inline constexpr int kClosingCopyWaitMs = 4000;

// True when this copy must stop now: another copy runs (and has come to the
// front, or kept the record through kClosingCopyWaitMs after it did not
// answer so), or the record is out of reach. A running copy that answers
// that it is closing, or not at all, is waited for: once it has given the
// record back, this copy counts itself in and goes on. False: go on; also
// when nothing of the record could be trusted, or its locks stayed taken,
// so that the player plays all the same. All the locks of one check share
// one deadline: the check waits kLockWaitMs (4 s) at most altogether.
// Raises SystemError when the record can't be created.
bool CheckPreviousInstance(std::uint32_t window, std::int32_t limit);

// Gives this copy's count back and lets go of the record. Runs once at exit,
// also after a stop in CheckPreviousInstance; waits kLockWaitMs at most
// for the guard's lock.
void ReleaseInstance();

// The same guard over a record of any name, with the way a stored window is
// brought forward passed in (true when it came forward).
bool CheckPreviousInstance(const std::string& name, std::uint32_t window, std::int32_t limit,
                           const std::function<bool(std::uint32_t)>& bringForward);

}  // namespace daradazev
