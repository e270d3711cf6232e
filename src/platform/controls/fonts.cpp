// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/fonts.h"

#include <QApplication>
#include <QStringList>

namespace daradazev {

namespace {

// Qt's pixel size is the em height, which is the classic "character height
// without internal leading", so the sizes of the layout carry over directly.
QFont SansAt(const QStringList& families, int pixelHeight, bool bold, bool underline) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

}  // namespace

QFont ArialFont(int pixelHeight, bool bold, bool underline) {
  return SansAt({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, pixelHeight, bold,
                underline);
}

QFont MsSansSerifFont() {
  // Liberation Sans at 11 px gives the 13-pixel line and about the average
  // character width of the old 8-point dialog font.
  return SansAt({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                 QStringLiteral("DejaVu Sans")},
                11, false, false);
}

void InstallGameFonts() {
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QApplication::setFont(MsSansSerifFont());
}

}  // namespace daradazev
