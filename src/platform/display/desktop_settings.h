// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace daradazev {

// What the desktop says about reading: settings Qt 6.4 does not pass on
// by itself, read from the freedesktop settings portal
// (org.freedesktop.portal.Settings) on the session bus. Each is empty where
// no portal answers, or where the desktop's portal does not offer it.
// A call waits a short, fixed time at most. Needs the application object.
struct DesktopReading {
  // GNOME's Large Text (org.gnome.desktop.interface text-scaling-factor):
  // 1.25 when it is on. On X11 GNOME puts it into Xft.dpi as well.
  std::optional<double> textScaling;
  // The desktop asks for more contrast: org.freedesktop.appearance
  // contrast (1), or GNOME's org.gnome.desktop.a11y.interface high-contrast.
  std::optional<bool> highContrast;
};

DesktopReading ReadDesktopReading();

}  // namespace daradazev
