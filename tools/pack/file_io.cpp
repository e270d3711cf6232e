#include "pack/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "pack/problems.h"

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
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) Fail(path, "cannot open", errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) Fail(path, "cannot read", errno);
  if (S_ISDIR(info.st_mode)) throw ToolError(path + ": is a directory, not a file");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(path, "cannot read", errno);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      throw ToolError(path + ": larger than " + std::to_string(limit) +
                      " bytes; this is not a puzzle file");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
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
  if (::rename(temporary.c_str(), path.c_str()) != 0) failAndClean("cannot replace");
}

}  // namespace daradazev::pack
