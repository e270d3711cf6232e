#include "platform/program_icon.h"

namespace daradazev {

QIcon ProgramIcon() {
  // The hand-drawn sizes come first, so small icons stay crisp; anything
  // else is drawn from the scalable picture.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/assets/icon_%1.png").arg(size), QSize(size, size));
  icon.addFile(QStringLiteral(":/assets/icon.svg"));
  return icon;
}

}  // namespace daradazev
