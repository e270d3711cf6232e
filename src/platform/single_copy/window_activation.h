// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/activation/launch_token.h"

class QSocketNotifier;

namespace daradazev {

// A window handle stored by one copy of the game is only a number to another
// copy. The owner of the handle listens on a socket named after it, in the
// user's private runtime folder, and another copy asks it there to bring its
// window back.

// Where the owner of `handle` listens; empty when no private folder fits.
std::string ActivationSocketPath(std::uint32_t handle);

// Removes the activation sockets in `folder` that nobody listens on any
// more (left by copies that were killed): only sockets of this user under
// the names the game gives them, found at least ten seconds old, in a
// folder of this user's that is closed to everybody else. Returns how many
// it removed. Each copy runs it as it starts listening.
int RemoveDeadActivationSockets(const std::string& folder);

// What the owner says after a request: it came forward, or it is closing
// and did not (then the asking copy may take its place once it is gone).
enum class ActivationAnswer { None, Raised, Closing };

// Asks the owner of `handle` to restore its main window when minimised and
// to bring it to the front, passing on `token` (this copy's launch token)
// so that the desktop lets the owner take the focus. The whole exchange,
// connecting included, takes at most `timeoutMs`: an owner that is stopped
// or hung does not hold this copy up. None when nobody answered in time;
// once this copy has given up, the owner drops the request.
ActivationAnswer AskToComeForward(std::uint32_t handle, int timeoutMs = 1000,
                                  const std::string& token = LaunchToken());

// True when the owner came forward.
bool RestoreApplicationWindow(std::uint32_t handle, int timeoutMs = 1000, const std::string& token = LaunchToken());

// The owner's side: accepts requests from the same user only and runs
// `onRestore` for each, with the token the asking copy passed on (empty
// when it had none); `onRestore` returns false when this copy is closing
// and did not come forward. A request whose token is not plain printable
// text of a launcher's length is ignored, and so is one whose sender has
// given up waiting (a copy that was stopped finds its queue full of those).
//
// Connections are served from the event loop without ever waiting on one:
// each gets kRequestWaitMs to send its line, and at most
// kMaxOpenRequests are open at once (the oldest makes way for a new one),
// so that connections that send nothing neither freeze the window nor keep
// a real request from being answered in time.
class ActivationServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRequestWaitMs = 500;
  static constexpr int kMaxOpenRequests = 16;

  ActivationServer(std::uint32_t handle, std::function<bool(const std::string& token)> onRestore,
                   QObject* parent = nullptr);
  ActivationServer(std::uint32_t handle, std::function<void()> onRestore, QObject* parent = nullptr);
  ~ActivationServer() override;

  bool Listening() const { return listenFd_ >= 0; }
  // Connections accepted and not yet answered or dropped.
  int OpenRequests() const;

 private:
  class Request;
  void Accept();
  void Finish(Request* request);

  std::string path_;
  int listenFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<bool(const std::string&)> onRestore_;
  std::list<Request*> open_;  // oldest first
};

}  // namespace daradazev
