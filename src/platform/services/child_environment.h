// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>

namespace daradazev {

// Settings the game makes in its own environment for itself alone, while it
// starts and before the toolkit runs any thread of its own. Changing the
// environment once other threads run races with their reads (the C
// library's getenv takes no lock), so a setting made here is never taken
// back in this process; the programs the game starts get the environment
// it was started with from ChildEnvironment() instead.
void SetForThisProgramOnly(const char* name, const char* value);

// This process's environment with every setting of SetForThisProgramOnly
// back as it was at the start: the environment for a program the game
// starts.
QProcessEnvironment ChildEnvironment();

}  // namespace daradazev
