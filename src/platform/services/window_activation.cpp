// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/window_activation.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/services/runtime_folder.h"

namespace daradazev {

namespace {

constexpr char kRequestWord[] = "restore";
constexpr char kRequest[] = "restore\n";
// The request word, a blank, the longest token and the line end.
constexpr std::size_t kMaxRequestLength = sizeof kRequestWord + kMaxLaunchTokenLength + 1;
constexpr char kAcknowledgement[] = "ok\n";

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

std::string ActivationSocketPath(std::uint32_t handle) {
  char name[32];
  std::snprintf(name, sizeof name, "/daradazev-%08x.sock", static_cast<unsigned>(handle));
  std::string folder = PrivateRuntimeFolder();
  sockaddr_un address;
  // A runtime folder too deep for a socket address: use our own.
  if (!folder.empty() && !FillAddress(folder + name, address)) folder = FallbackRuntimeFolder();
  return folder.empty() ? std::string() : folder + name;
}

namespace {

// Connects within the deadline. A listener whose backlog is full (its owner
// stopped or hung) refuses a non-blocking connect on a local socket with
// EAGAIN instead of queueing it, so that is tried again until the deadline.
bool ConnectBefore(int fd, const sockaddr_un& address, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      const int left = RemainingMs(deadline);
      if (left == 0) return false;
      ::poll(nullptr, 0, left < 20 ? left : 20);
      continue;
    }
    if (errno != EINPROGRESS) return false;
    pollfd wait{fd, POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&wait, 1, RemainingMs(deadline));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
}

bool SendBefore(int fd, const std::string& data, std::chrono::steady_clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t put = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN) return false;
    pollfd wait{fd, POLLOUT, 0};
    int ready = ::poll(&wait, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
  }
  return true;
}

}  // namespace

bool RestoreApplicationWindow(std::uint32_t handle, int timeoutMs, const std::string& token) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  sockaddr_un address;
  if (!FillAddress(ActivationSocketPath(handle), address)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // A token that could not be passed on safely is left out: the owner then
  // comes forward as far as the desktop lets it without one.
  const std::string request =
      IsUsableLaunchToken(token) ? std::string(kRequestWord) + " " + token + "\n" : std::string(kRequest);
  bool acknowledged = false;
  if (ConnectBefore(fd, address, deadline) && SendBefore(fd, request, deadline)) {
    std::string reply;
    for (;;) {
      pollfd wait{fd, POLLIN, 0};
      int ready = ::poll(&wait, 1, RemainingMs(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char buffer[16];
      ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) break;
      reply.append(buffer, static_cast<std::size_t>(got));
      if (reply.find('\n') != std::string::npos) {
        acknowledged = reply == kAcknowledgement;
        break;
      }
    }
  }
  ::close(fd);
  return acknowledged;
}

ActivationServer::ActivationServer(std::uint32_t handle, std::function<void()> onRestore, QObject* parent)
    : ActivationServer(
          handle,
          [onRestore = std::move(onRestore)](const std::string&) {
            if (onRestore) onRestore();
          },
          parent) {}

ActivationServer::ActivationServer(std::uint32_t handle, std::function<void(const std::string&)> onRestore,
                                   QObject* parent)
    : QObject(parent), path_(ActivationSocketPath(handle)), onRestore_(std::move(onRestore)) {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return;
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return;
  // A socket left by a crashed copy that drew the same handle is dead.
  ::unlink(path_.c_str());
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 8) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  ::chmod(path_.c_str(), 0600);
  notifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &ActivationServer::Accept);
}

ActivationServer::~ActivationServer() {
  if (listenFd_ >= 0) {
    delete notifier_;
    ::close(listenFd_);
    ::unlink(path_.c_str());
  }
}

void ActivationServer::Accept() {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
      ::close(fd);
      continue;
    }
    Serve(fd);
  }
}

// Requests are tiny and their sender writes them before it waits, so one
// short wait is enough; a sender that says nothing is dropped.
void ActivationServer::Serve(int fd) {
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (request.size() <= kMaxRequestLength && request.find('\n') == std::string::npos) {
    pollfd wait{fd, POLLIN, 0};
    int ready = ::poll(&wait, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[128];
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  bool valid = request == kRequest;
  std::string token;
  // "restore <token>\n": exactly one line, the token plain printable text.
  const std::string withToken = std::string(kRequestWord) + " ";
  if (!valid && request.size() <= kMaxRequestLength && request.compare(0, withToken.size(), withToken) == 0 &&
      request.find('\n') == request.size() - 1) {
    token = request.substr(withToken.size(), request.size() - withToken.size() - 1);
    valid = IsUsableLaunchToken(token);
  }
  if (valid) {
    if (onRestore_) onRestore_(token);
    ::send(fd, kAcknowledgement, sizeof kAcknowledgement - 1, MSG_NOSIGNAL);
  }
  ::close(fd);
}

}  // namespace daradazev
