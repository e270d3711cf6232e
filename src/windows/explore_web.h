// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace daradazev {

// Opens `address` with the desktop's default handler, without blocking the
// game; a failure is shown in an "Error ExploreWeb" box owned by `window`.
void ExploreWeb(QWidget* window, const std::string& address);

// The box's text for a result of 32 or less of opening an address.
std::string ExploreWebErrorText(int result);

}  // namespace daradazev
