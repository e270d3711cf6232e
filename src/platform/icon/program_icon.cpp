// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/icon/program_icon.h"

#include <QPixmap>

#include "platform/controls/picture.h"

namespace daradazev {

QIcon ProgramIcon() {
  // The hand-drawn sizes cover every size a desktop asks a window for; any
  // other is scaled from the nearest larger one. The scalable picture stays
  // out: it would load the SVG plugin at every start-up.
  // Each size keeps the picture's straight alpha, which is what the window
  // system takes: the icon reaches it exactly as drawn.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(
        QPixmap::fromImage(BakedImage(QStringLiteral("icon_%1.png").arg(size)), Qt::NoFormatConversion));
  }
  return icon;
}

}  // namespace daradazev
