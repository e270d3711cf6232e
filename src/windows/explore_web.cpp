// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/explore_web.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/services/shell_execute.h"

namespace daradazev {

// Codes 0, 2, 3 and 11 have fixed texts. Any other code is written into the general text; for
// example, 5 gives "Error Nr: 5 in ShellExecute".
std::string ExploreWebErrorText(int result) {
  const auto text = [](const char* source) {
    return QCoreApplication::translate("daradazev::ExploreWeb", source).toStdString();
  };
  switch (result) {
    case 0:
      return text(QT_TRANSLATE_NOOP("daradazev::ExploreWeb", "Error: Out of Memory"));
    case 2:
      return text(QT_TRANSLATE_NOOP("daradazev::ExploreWeb", "Error: File not found"));
    case 3:
      return text(QT_TRANSLATE_NOOP("daradazev::ExploreWeb", "Error: Directory not"));
    case 11:
      return text(QT_TRANSLATE_NOOP("daradazev::ExploreWeb", "Fehler: Wrong format in EXE"));
    default:
      // The text is translated before %1 is filled in, so a translation keeps the placeholder and
      // places the number wherever its language needs it.
      return QCoreApplication::translate("daradazev::ExploreWeb", "Error Nr: %1 in ShellExecute")
          .arg(result)
          .toStdString();
  }
}

void ExploreWeb(QWidget* window, const std::string& address) {
  // The guard becomes null if the window is destroyed before the handler answers.
  QPointer<QWidget> owner(window);
  // The handler answers when it likes; the box comes up once it has.
  ShellExecuteOpen(window, address, [owner](int result) {
    // A result above 32 means the address was opened. If the window is gone, there is nothing to
    // own the box, so the failure is dropped.
    if (result > 32 || owner == nullptr) return;
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("daradazev::ExploreWeb", "Error ExploreWeb"),
                    QString::fromStdString(ExploreWebErrorText(result)),
                    QMessageBox::Ok, owner);
    box.setObjectName("ErrorExploreWeb");
    // The box runs modally inside the callback and blocks it until the player presses OK.
    box.exec();
  });
}

}  // namespace daradazev
