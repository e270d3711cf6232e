// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

// Things that are not regular files, put where the game expects one, and a
// way to call a loader on them that cannot hang the test.

// Creates at `path` one of: "fifo" (a named pipe nobody writes to),
// "dev zero link" (a link to /dev/zero, a file that never ends),
// "directory", "socket" (a bound Unix socket). False when it could not.
inline bool MakeSpecialFile(const std::string& kind, const std::string& path) {
  if (kind == "fifo") return ::mkfifo(path.c_str(), 0600) == 0;
  if (kind == "dev zero link") return ::symlink("/dev/zero", path.c_str()) == 0;
  if (kind == "directory") return ::mkdir(path.c_str(), 0700) == 0;
  if (kind == "socket") {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);  // the socket's name stays in the folder
    return bound;
  }
  return false;
}

// Whether the file at `path` (links followed) was opened while `body` ran,
// as the kernel reports every open of it; nothing when it cannot watch.
// For things that must be known by their type alone: opening a device may
// have side effects of its own.
inline std::optional<bool> OpenedWhile(const std::string& path, const std::function<void()>& body) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0) return std::nullopt;
  if (::inotify_add_watch(watch, path.c_str(), IN_OPEN) < 0) {
    ::close(watch);
    return std::nullopt;
  }
  body();
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  return got > 0;
}

// Runs `body` in a child process and returns the text it gives, or nothing
// when it did not finish within `seconds` (the child is then killed) or
// died, for instance of running out of its 512 MiB of data. The child
// shares nothing back but that text.
inline std::optional<std::string> RunBounded(const std::function<std::string()>& body, int seconds = 30) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    ::alarm(static_cast<unsigned>(seconds) + 5);  // in case the parent is gone
    // A read that never ends must not eat the machine's memory first.
    // AddressSanitizer maps terabytes of shadow memory and cannot start
    // under a cap; there the time limit alone stops such a read.
#ifndef __SANITIZE_ADDRESS__
    const rlimit memory{512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_DATA, &memory);
#endif
    const std::string result = body();
    std::size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = ::write(pipeFds[1], result.data() + done, result.size() - done);
      if (n <= 0) ::_exit(2);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  bool finished = false;
  const int deadlineMs = seconds * 1000;
  int waitedMs = 0;
  while (waitedMs < deadlineMs) {
    pollfd watch{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&watch, 1, 100);
    if (ready == 0) {
      waitedMs += 100;
      continue;
    }
    if (ready < 0) continue;  // EINTR
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    finished = n == 0;  // the child closed its end: it is done
    break;
  }
  ::close(pipeFds[0]);
  if (!finished) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}
