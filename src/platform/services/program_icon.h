// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace daradazev {

// The program's icon (scalable picture plus the hand-sized PNGs), the same on
// every window.
QIcon ProgramIcon();

}  // namespace daradazev
