// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_copy/window_activation.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/single_copy/runtime_folder.h"

namespace daradazev {

namespace {

constexpr char kRequestWord[] = "restore";
constexpr char kRequest[] = "restore\n";
// The request word, a blank, the longest token and the line end.
constexpr std::size_t kMaxRequestLength = sizeof kRequestWord + kMaxLaunchTokenLength + 1;
constexpr char kAcknowledgement[] = "ok\n";
constexpr char kClosing[] = "closing\n";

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

constexpr char kSocketPrefix[] = "daradazev-";
constexpr char kSocketSuffix[] = ".sock";
// A socket younger than this may belong to a copy that has bound it and is
// about to listen.
constexpr int kDeadSocketAgeS = 10;

// "daradazev-<8 hex digits>.sock": the only names this removes.
bool IsActivationSocketName(const char* name) {
  const std::size_t prefix = sizeof kSocketPrefix - 1;
  const std::size_t suffix = sizeof kSocketSuffix - 1;
  if (std::strlen(name) != prefix + 8 + suffix) return false;
  if (std::strncmp(name, kSocketPrefix, prefix) != 0 || std::strcmp(name + prefix + 8, kSocketSuffix) != 0) {
    return false;
  }
  for (std::size_t i = prefix; i < prefix + 8; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// True when nothing listens on the socket at `path`: a connection is
// refused there. A listener whose queue is full, or one that takes the
// connection, is alive.
bool NobodyListens(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  const bool refused = result != 0 && errno == ECONNREFUSED;
  ::close(fd);
  return refused;
}

}  // namespace

int RemoveDeadActivationSockets(const std::string& folder) {
  // Only a folder that is ours and closed to everybody else: nobody can
  // then swap an entry between the checks and the removal.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return 0;
  struct stat folderInfo {};
  if (::fstat(dirFd, &folderInfo) != 0 || folderInfo.st_uid != ::getuid() || (folderInfo.st_mode & 077) != 0) {
    ::close(dirFd);
    return 0;
  }
  DIR* listing = ::fdopendir(dirFd);
  if (listing == nullptr) {
    ::close(dirFd);
    return 0;
  }
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsActivationSocketName(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A socket of this user's, not a link or anything else under the name.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (now - info.st_mtime < kDeadSocketAgeS) continue;
    if (!NobodyListens(folder + "/" + entry->d_name)) continue;
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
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

ActivationAnswer AskToComeForward(std::uint32_t handle, int timeoutMs, const std::string& token) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  sockaddr_un address;
  if (!FillAddress(ActivationSocketPath(handle), address)) return ActivationAnswer::None;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return ActivationAnswer::None;
  // A token that could not be passed on safely is left out: the owner then
  // comes forward as far as the desktop lets it without one.
  const std::string request =
      IsUsableLaunchToken(token) ? std::string(kRequestWord) + " " + token + "\n" : std::string(kRequest);
  ActivationAnswer answer = ActivationAnswer::None;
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
        if (reply == kAcknowledgement) answer = ActivationAnswer::Raised;
        if (reply == kClosing) answer = ActivationAnswer::Closing;
        break;
      }
      if (reply.size() > sizeof kClosing) break;
    }
  }
  // Closing the connection withdraws the request: an owner that reads it
  // only now (it was stopped or busy) sees that nobody waits for it.
  ::close(fd);
  return answer;
}

bool RestoreApplicationWindow(std::uint32_t handle, int timeoutMs, const std::string& token) {
  return AskToComeForward(handle, timeoutMs, token) == ActivationAnswer::Raised;
}

// One accepted connection, read as its bytes arrive until its line is
// complete, its sender stops, or its time is up.
class ActivationServer::Request {
 public:
  Request(int fd, ActivationServer* server) : fd_(fd) {
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, server);
    QObject::connect(notifier_, &QSocketNotifier::activated, server, [this, server] {
      if (Read()) server->Finish(this);
    });
    timer_ = new QTimer(server);
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, server, [this, server] {
      done_ = true;  // whatever came so far is all there is
      server->Finish(this);
    });
    timer_->start(kRequestWaitMs);
  }
  ~Request() {
    // Deleted later: this may run from one of their own signals. Nothing
    // of theirs reaches this request again.
    notifier_->setEnabled(false);
    QObject::disconnect(notifier_, nullptr, nullptr, nullptr);
    notifier_->deleteLater();
    timer_->stop();
    QObject::disconnect(timer_, nullptr, nullptr, nullptr);
    timer_->deleteLater();
    ::close(fd_);
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // Takes what has arrived; true once the request is complete or can never
  // be.
  bool Read() {
    while (!done_) {
      char buffer[256];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) return false;
      if (got <= 0) {
        done_ = true;
        break;
      }
      text_.append(buffer, static_cast<std::size_t>(got));
      if (text_.size() > kMaxRequestLength || text_.find('\n') != std::string::npos) done_ = true;
    }
    return true;
  }

  // The request's token when it is one; nullopt otherwise.
  std::optional<std::string> Token() const {
    if (text_ == kRequest) return std::string();
    // "restore <token>\n": exactly one line, the token plain printable text.
    const std::string withToken = std::string(kRequestWord) + " ";
    if (text_.size() <= kMaxRequestLength && text_.compare(0, withToken.size(), withToken) == 0 &&
        text_.find('\n') == text_.size() - 1) {
      std::string token = text_.substr(withToken.size(), text_.size() - withToken.size() - 1);
      if (IsUsableLaunchToken(token)) return token;
    }
    return std::nullopt;
  }

  // False once the sender has closed its end: it gave up waiting for the
  // answer, so the request is stale. (A sender that only ended its sending
  // half still waits.)
  bool SenderWaits() const {
    pollfd state{fd_, 0, 0};
    return ::poll(&state, 1, 0) == 0 || (state.revents & (POLLHUP | POLLERR)) == 0;
  }

  void Answer(const char* text) const { ::send(fd_, text, std::strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT); }

 private:
  int fd_;
  bool done_ = false;
  std::string text_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* timer_ = nullptr;
};

ActivationServer::ActivationServer(std::uint32_t handle, std::function<void()> onRestore, QObject* parent)
    : ActivationServer(
          handle,
          [onRestore = std::move(onRestore)](const std::string&) {
            if (onRestore) onRestore();
            return true;
          },
          parent) {}

ActivationServer::ActivationServer(std::uint32_t handle, std::function<bool(const std::string&)> onRestore,
                                   QObject* parent)
    : QObject(parent), path_(ActivationSocketPath(handle)), onRestore_(std::move(onRestore)) {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return;
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return;
  // Copies that were killed leave their sockets behind.
  RemoveDeadActivationSockets(path_.substr(0, path_.rfind('/')));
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
  // Whoever still waits gets no answer: it learns that this copy is gone.
  for (Request* request : open_) delete request;
  open_.clear();
  if (listenFd_ >= 0) {
    delete notifier_;
    ::close(listenFd_);
    ::unlink(path_.c_str());
  }
}

int ActivationServer::OpenRequests() const { return static_cast<int>(open_.size()); }

void ActivationServer::Accept() {
  // A flood of connections is taken in batches, so that the event loop
  // (the clock, the window) runs between them; the notifier calls again
  // while more wait.
  constexpr int kAcceptsPerTurn = 32;
  for (int accepted = 0; accepted < kAcceptsPerTurn; ++accepted) {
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
    if (static_cast<int>(open_.size()) >= kMaxOpenRequests) {
      // The oldest has had the longest to say something.
      delete open_.front();
      open_.pop_front();
    }
    auto* request = new Request(fd, this);
    open_.push_back(request);
    // A real asker writes its line right after connecting: most requests
    // are complete already.
    if (request->Read()) Finish(request);
  }
}

void ActivationServer::Finish(Request* request) {
  auto found = std::find(open_.begin(), open_.end(), request);
  if (found == open_.end()) return;
  open_.erase(found);
  const std::optional<std::string> token = request->Token();
  if (token.has_value() && request->SenderWaits()) {
    const bool raised = onRestore_ ? onRestore_(*token) : true;
    request->Answer(raised ? kAcknowledgement : kClosing);
  }
  delete request;
}

}  // namespace daradazev
