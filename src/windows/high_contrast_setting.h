// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QStringList>

namespace daradazev {

// Whether the game takes its high-contrast look, first match wins:
//   --high-contrast on the command line, for one run;
//   HighContrast=1 (or 0) in section [Config] of the progress file;
//   the desktop's own wish for more contrast, where it can be read.
// Otherwise the game keeps its usual look.
bool HighContrastSetting(const QStringList& arguments, const std::string& progressPath);

}  // namespace daradazev
