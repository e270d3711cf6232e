// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "pack/problems.h"
#include "platform/basics/regular_file.h"

namespace daradazev::pack {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw ToolError(path + ": " + what + ": " + std::strerror(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  // Only a regular file is read: opening a pipe waits for a writer for
  // ever, and a device may never end (or do something when opened).
  using Outcome = RegularFileOpening::Outcome;
  const RegularFileOpening opening = OpenRegularFile(path.c_str());
  switch (opening.outcome) {
    case Outcome::Opened:
      break;
    case Outcome::Failed:
      Fail(path, "cannot open", opening.error);
    case Outcome::NotRegular:
      if (opening.type == S_IFDIR) throw ToolError(path + ": is a directory, not a file");
      throw ToolError(path + ": not a regular file");
    case Outcome::Replaced:
      throw ToolError(path + ": changed while it was opened; not read");
    case Outcome::CheckFailed:
      Fail(path, "cannot read", opening.error);
  }
  Descriptor file(opening.fd);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ReadSome(file.get(), buffer, sizeof buffer);
    if (got < 0) Fail(path, "cannot read", errno);
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      throw ToolError(path + ": larger than " + std::to_string(limit) +
                      " bytes; this is not a puzzle file");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

namespace {

// A private file beside `path` holding `bytes`, fully on disk; its name.
std::string WriteTemporary(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX";
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) Fail(path, "cannot create", errno);
  auto failAndClean = [&](const char* what) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, what, error);
  };
  // mkstemp makes the file private; a pack is meant to be read by anyone.
  if (::fchmod(file.get(), 0644) != 0) failAndClean("cannot write");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      failAndClean("cannot write");
    }
    written += static_cast<std::size_t>(put);
  }
  if (::fsync(file.get()) != 0) failAndClean("cannot write");
  if (::close(file.release()) != 0) failAndClean("cannot write");
  return temporary;
}

// What stood at a path before it is replaced, so that it can be put back
// as it was: a second name for the very same entry (a hard link, which for
// a symbolic link is a link to the link itself, not to what it points at)
// or, where the file system has none, a file's bytes or a link's target.
struct Keep {
  bool existed = false;
  std::string link;    // empty: no second name
  bool symbolic = false;
  std::string bytes;   // a file's bytes, or a symbolic link's target
};

Keep KeepOld(const std::string& path) {
  Keep keep;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return keep;
    Fail(path, "cannot read", errno);
  }
  // A folder cannot be replaced by a file: the rename fails and nothing
  // needs putting back.
  if (S_ISDIR(info.st_mode)) return keep;
  keep.existed = true;
  keep.symbolic = S_ISLNK(info.st_mode);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = path + ".old-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // No AT_SYMLINK_FOLLOW: the second name is for the entry itself.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
      keep.link = name;
      return keep;
    }
    if (errno != EEXIST) break;
  }
  if (keep.symbolic) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) Fail(path, "cannot read", errno);
    target.resize(static_cast<std::size_t>(length));
    keep.bytes = std::move(target);
    return keep;
  }
  // A pipe or a device here could be replaced but not made again; refuse
  // before anything is touched.
  if (!S_ISREG(info.st_mode)) throw ToolError(path + ": not a regular file; nothing written");
  keep.bytes = ReadWholeFile(path, 64u << 20);
  return keep;
}

// Puts the old entry back in place of a new file, as it runs only after
// something has already failed: what went wrong, said for the author, or
// nothing when the old entry is back.
std::string PutBack(const std::string& path, const Keep& keep, const Renamer& rename) {
  auto failed = [&path](const char* what, int error) {
    return path + " " + what + ": " + std::strerror(error);
  };
  if (!keep.existed) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failed("holds the new file and could not be removed", errno);
  } else if (!keep.link.empty()) {
    if (rename(keep.link.c_str(), path.c_str()) != 0) {
      return failed(("holds the new file; its old one is kept as " + keep.link + ", as it could not be put back").c_str(),
                    errno);
    }
  } else if (keep.symbolic) {
    const std::string temporary = path + ".old-" + std::to_string(::getpid());
    if (::symlink(keep.bytes.c_str(), temporary.c_str()) != 0) {
      return failed(("holds the new file; it was a link to " + keep.bytes + ", which could not be made again").c_str(),
                    errno);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      return failed(("holds the new file; it was a link to " + keep.bytes + ", which could not be put back").c_str(),
                    error);
    }
  } else {
    try {
      const std::string temporary = WriteTemporary(path, keep.bytes);
      if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed("holds the new file; its old bytes could not be put back", error);
      }
    } catch (const ToolError& error) {
      return path + " holds the new file; its old bytes could not be put back: " + error.what();
    }
  }
  return {};
}

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteFilesTogether({{path, std::string(bytes)}});
}

void WriteFilesTogether(const std::vector<std::pair<std::string, std::string>>& files) {
  WriteFilesTogether(files, [](const char* from, const char* to) { return ::rename(from, to); });
}

void WriteFilesTogether(const std::vector<std::pair<std::string, std::string>>& files, const Renamer& rename) {
  std::vector<std::string> temporaries;
  auto dropTemporaries = [&temporaries](std::size_t from) {
    for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
  };
  try {
    for (const auto& [path, bytes] : files) temporaries.push_back(WriteTemporary(path, bytes));
  } catch (const ToolError&) {
    dropTemporaries(0);
    throw;
  }
  std::vector<Keep> kept;
  auto dropKept = [&kept]() {
    for (const Keep& keep : kept) {
      if (!keep.link.empty()) ::unlink(keep.link.c_str());
    }
  };
  try {
    for (const auto& file : files) kept.push_back(KeepOld(file.first));
  } catch (const ToolError&) {
    dropKept();
    dropTemporaries(0);
    throw;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (rename(temporaries[i].c_str(), files[i].first.c_str()) == 0) continue;
    const std::string reason = std::strerror(errno);
    std::string notPutBack;
    for (std::size_t j = 0; j < i; ++j) {
      const std::string failure = PutBack(files[j].first, kept[j], rename);
      if (failure.empty()) continue;
      notPutBack += "; " + failure;
      kept[j].link.clear();  // the only copy of the old file now: never removed
    }
    dropTemporaries(i);
    dropKept();
    std::string said = files[i].first + ": cannot replace: " + reason;
    if (i > 0 && notPutBack.empty()) {
      said += " (the files written before it were put back)";
    } else if (!notPutBack.empty()) {
      said += "; putting back the files written before it failed" + notPutBack;
    }
    throw ToolError(said);
  }
  dropKept();
  SyncFolderOf(files.empty() ? std::string(".") : files.front().first);
}

}  // namespace daradazev::pack
