// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace daradazev {

// The program's icon: the hand-drawn sizes from 16 to 256 pixels. Given to
// the application before its first window exists, it is every window's
// icon, and Qt hands each window all its sizes at once as the window is
// made.
QIcon ProgramIcon();

}  // namespace daradazev
