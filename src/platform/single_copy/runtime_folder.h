// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace daradazev {

// Where the game keeps what only the player's own processes may reach (the
// single-instance record, its locks, the activation socket): the runtime
// folder that XDG_RUNTIME_DIR names; else, when the variable is missing or
// names no folder that passes the check, the session's folder for this user
// (SessionRuntimeFolder), so that copies started from `su`, `sudo -u` or
// cron meet the desktop's; else a folder of our own in /tmp. Each must be a
// real folder (not a link), owned by this user and closed to everybody
// else; empty when none is.
std::string PrivateRuntimeFolder();

// /run/user/<uid>: where the login manager makes each user's runtime folder.
std::string SessionRuntimeFolder();

// The folder of our own in /tmp, created when missing; empty when the name
// is taken by anything but such a folder.
std::string FallbackRuntimeFolder();

}  // namespace daradazev
