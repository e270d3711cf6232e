// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/explore_web.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/services/shell_execute.h"

namespace daradazev {

std::string ExploreWebErrorText(int result) {
  switch (result) {
    case 0:
      return "Error: Out of Memory";
    case 2:
      return "Error: File not found";
    case 3:
      return "Error: Directory not";
    case 11:
      return "Fehler: Wrong format in EXE";
    default:
      return "Error Nr: " + std::to_string(result) + " in ShellExecute";
  }
}

void ExploreWeb(QWidget* window, const std::string& address) {
  QPointer<QWidget> owner(window);
  // The handler answers when it likes; the box comes up once it has.
  ShellExecuteOpen(window, address, [owner](int result) {
    if (result > 32 || owner == nullptr) return;
    QMessageBox box(QMessageBox::NoIcon, "Error ExploreWeb", QString::fromStdString(ExploreWebErrorText(result)),
                    QMessageBox::Ok, owner);
    box.setObjectName("ErrorExploreWeb");
    box.exec();
  });
}

}  // namespace daradazev
