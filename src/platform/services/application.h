// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/help/help_commands.h"

class QWidget;

namespace daradazev {

// The program-wide application object: title, help file, the hidden
// application window whose 32-bit handle the single-instance guard stores,
// and the route of help commands to the help viewer.
class TApplication {
 public:
  std::string Title = "Daradazev";
  std::string HelpFile;

  // Hands a help command for HelpFile to the help viewer (HELP_FINDER opens
  // or raises its Help Topics window, HELP_QUIT closes it). The result is
  // true when the command was passed on.
  bool HelpCommand(unsigned command, std::intptr_t data);

  // The application window's 32-bit handle (created on first use). Another
  // copy of the game that finds it in the single-instance record can ask
  // through it for our main window to be restored and brought forward.
  std::uint32_t Handle();
  // Destroys the application window at the very end of the program.
  void DestroyHandle();

  // The main window, once created; the handle's owner restores and raises it.
  void SetMainForm(QWidget* form);
  QWidget* MainForm() const;

  // From now on this copy answers another copy's request to come forward
  // with "closing": it is about to end, and the other copy may take over.
  void BeginClosing();

  // Runs after each request of another copy to bring us forward has been
  // answered (for tests that watch a running copy).
  void SetRestoreObserver(std::function<void()> observer);
};

TApplication& Application();

}  // namespace daradazev
