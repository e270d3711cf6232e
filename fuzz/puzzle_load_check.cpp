// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_load_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "puzzle/line_source.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::fuzz {

namespace {

// The line rules told the simple way, one byte at a time: LF or CR LF ends
// a line, a lone CR vanishes, bytes past the capacity are dropped, lines
// past `count` are never read, and entries of missing lines stay empty.
std::vector<std::string> ExpectedLines(std::string_view file, std::size_t capacity, int count) {
  std::vector<std::string> lines(static_cast<std::size_t>(count));
  std::size_t line = 0;
  for (std::size_t i = 0; i < file.size() && line < lines.size(); ++i) {
    const char c = file[i];
    if (c == '\n') {
      ++line;
    } else if (c == '\r') {
      if (i + 1 < file.size() && file[i + 1] == '\n') {
        ++line;
        ++i;
      }
    } else if (lines[line].size() < capacity) {
      lines[line].push_back(c);
    }
  }
  return lines;
}

std::string TrimmedForTest(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
  return text.substr(first, last - first);
}

// A file served from memory in reads cut to a few bytes, as from a pipe or
// a slow file system; no system call, so the fuzzer keeps its pace.
std::string_view g_served;
std::size_t g_servedAt = 0;
std::size_t g_readLimit = 0;
constexpr int ServedFd = 1000;
int OpenServed(const char*) {
  g_servedAt = 0;
  return ServedFd;
}
ssize_t ReadServed(int fd, void* buffer, std::size_t size) {
  if (fd != ServedFd) {
    errno = EBADF;
    return -1;
  }
  const std::size_t n = std::min({size, g_readLimit, g_served.size() - g_servedAt});
  std::copy_n(g_served.data() + g_servedAt, n, static_cast<char*>(buffer));
  g_servedAt += n;
  return static_cast<ssize_t>(n);
}
int CloseServed(int fd) { return fd == ServedFd ? 0 : -1; }

class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("puzzle", MFD_CLOEXEC)) {
    if (fd_ < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (put <= 0) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      done += static_cast<std::size_t>(put);
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  bool ok() const { return fd_ >= 0; }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

template <typename Table>
std::string Compare(const Table& table, const std::vector<std::string>& expected, bool trimmed,
                    const char* name) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    const auto& entry = table[k];
    const std::string want = trimmed ? TrimmedForTest(expected[k]) : expected[k];
    if (entry.size() > entry.Capacity) {
      return std::string(name) + " entry " + std::to_string(k + 1) + " is longer than its capacity";
    }
    if (trimmed && !entry.empty() &&
        (static_cast<unsigned char>(entry.view().front()) <= 0x20 ||
         static_cast<unsigned char>(entry.view().back()) <= 0x20)) {
      return std::string(name) + " entry " + std::to_string(k + 1) + " is not trimmed";
    }
    if (entry.view() != want) {
      return std::string(name) + " entry " + std::to_string(k + 1) + " holds " +
             std::to_string(entry.size()) + " bytes, not the " + std::to_string(want.size()) +
             " expected";
    }
  }
  return {};
}

}  // namespace

std::string CheckPuzzleLoad(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::uint8_t mode = data[0];
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

  FileCalls calls = SystemFileCalls();
  if (mode == 1) {
    // Put the text right at the end of the loader's first 64 KiB read so a
    // CR LF, a line end or a cut can fall on the boundary. The filler is
    // one overlong first line.
    file.insert(0, std::string(65536 - 8, 'A'));
  } else if (mode >= 2) {
    g_served = file;
    g_readLimit = mode - 1u;
    calls = FileCalls{&OpenServed, &ReadServed, &CloseServed};
  }

  // The whole-read modes go through the real open, which must take a path.
  MemoryFile memory(mode >= 2 ? std::string_view{} : std::string_view{file});
  if (!memory.ok()) return {};  // no memory for the file: nothing to test

  auto tables = std::make_unique<PuzzleTables>();
  try {
    LoadDailyFile(*tables, memory.path(), calls);
    LoadBonusFile(*tables, memory.path(), calls);
  } catch (const PuzzleError& error) {
    return std::string("a readable file failed to load: ") + error.what();
  } catch (const std::exception& error) {
    return std::string("the loader threw something else than its own error: ") + error.what();
  }

  std::string failure = Compare(tables->DailyLines, ExpectedLines(file, DailyLineCapacity, DailyLineCount),
                                false, "DailyLines");
  if (failure.empty()) {
    failure = Compare(tables->BonusLines, ExpectedLines(file, BonusLineCapacity, BonusLineCount), true,
                      "BonusLines");
  }
  return failure;
}

}  // namespace daradazev::fuzz
