// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace daradazev {

// Where the game keeps what only the player's own processes may reach (the
// single-instance record, its locks, the activation socket): the runtime
// folder that the session gives each user, or a folder of our own in /tmp
// when there is none. Either one must be a real folder (not a link), owned
// by this user and closed to everybody else; empty when neither is.
std::string PrivateRuntimeFolder();

// The folder of our own in /tmp, created when missing; empty when the name
// is taken by anything but such a folder.
std::string FallbackRuntimeFolder();

}  // namespace daradazev
