// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/icon/program_file.h"

#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace daradazev {

namespace {

// Where in its file the program keeps the `size` bytes loaded at `address`,
// or -1. The program itself is the first object the loader lists.
off_t FileOffsetOf(const void* address, std::size_t size) {
  // Carries the address and size into the callback and the file offset back out; -1 when no
  // segment holds the whole range.
  struct Query {
    std::uintptr_t address;
    std::size_t size;
    off_t offset = -1;
  } query{reinterpret_cast<std::uintptr_t>(address), size};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto* query = static_cast<Query*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          // Only loaded segments that are not writable count.
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          // The whole range must lie within the segment's bytes from the file, and the test uses
          // subtraction so no sum can overflow. Start 0x1000, filesz 0x500, address 0x1400, size
          // 0x100: 0x400 ≤ 0x500 and 0x100 ≤ 0x100, so the offset is p_offset + 0x400.
          if (query->address >= start && query->address - start <= segment.p_filesz &&
              query->size <= segment.p_filesz - (query->address - start)) {
            query->offset = static_cast<off_t>(segment.p_offset + (query->address - start));
          }
        }
        // A nonzero return stops the walk after the first object.
        return 1;  // the program only, never a library
      },
      &query);
  return query.offset;
}

}  // namespace

// fd_ stays -1 when /proc/self/exe cannot be opened; Read then returns false.
ProgramFileReader::ProgramFileReader() : fd_(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC)) {}

ProgramFileReader::~ProgramFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool ProgramFileReader::Read(const void* address, void* buffer, std::size_t size) {
  if (fd_ < 0) return false;
  const off_t offset = FileOffsetOf(address, size);
  if (offset < 0) return false;
  auto* into = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, into + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Running into the end of the file before `size` bytes is a failure, as is any error other
    // than an interrupt.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace daradazev
