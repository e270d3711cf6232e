// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/high_contrast_setting.h"

#include "platform/display/display_scale.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_text.h"
#include "puzzle/integer_text.h"

namespace daradazev {

bool HighContrastSetting(const QStringList& arguments, const std::string& progressPath) {
  // mid(1) skips the program's own name in arguments[0].
  if (arguments.mid(1).contains(QStringLiteral("--high-contrast"))) return true;
  const ProfileFileText file = ReadProfileFile(progressPath);
  // A missing or unreadable file, or a value that is not an integer, falls through to the desktop.
  if (file.status == ProfileFileText::Status::Read) {
    const auto value = ParseProfileInteger(ProfileReadString(file.text, "Config", "HighContrast", ""));
    // Any nonzero value turns it on, 2 as much as 1; 0 keeps the usual look even when the desktop
    // asks for contrast.
    if (value) return *value != 0;
  }
  return DesktopReadingAtStart().highContrast.value_or(false);
}

}  // namespace daradazev
