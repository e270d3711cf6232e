// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace daradazev {

// Tells screen readers that `w` has become visible, or hidden, each time it
// is shown or hidden. Qt's bridge to AT-SPI reports only that the element
// is showing; a screen reader that met the element hidden keeps it "not
// visible" in its cache and leaves it out of its review of the screen
// (Orca does). The elements that appear mid-game need the full report.
void ReportAppearances(QWidget* w);

}  // namespace daradazev
