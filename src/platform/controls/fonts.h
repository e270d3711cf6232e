// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace daradazev {

// The game's two faces. Arial is stood in for by Liberation Sans, which has
// the same metrics, so every caption keeps the width the layout was made for.
// pixelHeight is the character height without internal leading (the em size).
QFont ArialFont(int pixelHeight, bool bold, bool underline = false);

// The window font: a sans at 11 px whose line and width match the classic
// 8-point dialog font the layout was drawn with.
QFont MsSansSerifFont();

// Makes the game's faces the application's defaults and maps the classic face
// names onto the stand-ins. Call once after the QApplication exists.
void InstallGameFonts();

}  // namespace daradazev
