// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/program_icon.h"

#include "platform/controls/picture.h"

namespace daradazev {

QIcon ProgramIcon() {
  // The hand-drawn sizes, from 16 to 256, cover every size a desktop asks
  // a window for; any other is scaled from the nearest. The scalable
  // picture stays out: adding it would decode it at once, loading the SVG
  // plugin at every start-up.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(ReadPicture(QStringLiteral(":/assets/icon_%1.png").arg(size)));
  return icon;
}

}  // namespace daradazev
