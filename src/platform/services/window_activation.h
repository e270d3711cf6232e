// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/launch_token.h"

class QSocketNotifier;

namespace daradazev {

// A window handle stored by one copy of the game is only a number to another
// copy. The owner of the handle listens on a socket named after it, in the
// user's private runtime folder, and another copy asks it there to bring its
// window back.

// Where the owner of `handle` listens; empty when no private folder fits.
std::string ActivationSocketPath(std::uint32_t handle);

// Asks the owner of `handle` to restore its main window when minimised and
// to bring it to the front, passing on `token` (this copy's launch token)
// so that the desktop lets the owner take the focus. The whole exchange,
// connecting included, takes at most `timeoutMs`: an owner that is stopped
// or hung does not hold this copy up. False when nobody answered in time.
bool RestoreApplicationWindow(std::uint32_t handle, int timeoutMs = 1000, const std::string& token = LaunchToken());

// The owner's side: accepts requests from the same user only and runs
// `onRestore` for each, with the token the asking copy passed on (empty
// when it had none). A request whose token is not plain printable text of
// a launcher's length is ignored.
class ActivationServer : public QObject {
  Q_OBJECT
 public:
  ActivationServer(std::uint32_t handle, std::function<void(const std::string& token)> onRestore,
                   QObject* parent = nullptr);
  ActivationServer(std::uint32_t handle, std::function<void()> onRestore, QObject* parent = nullptr);
  ~ActivationServer() override;

  bool Listening() const { return listenFd_ >= 0; }

 private:
  void Accept();
  void Serve(int fd);

  std::string path_;
  int listenFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void(const std::string&)> onRestore_;
};

}  // namespace daradazev
