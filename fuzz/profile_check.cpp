// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/profile/profile_text.h"
#include "puzzle/integer_text.h"
#include "puzzle/progress.h"

namespace daradazev::fuzz {

namespace {

constexpr std::array<std::string_view, 5> Sections{"Config", "config", " CONFIG ", "Other", "x y"};
constexpr std::array<std::string_view, 7> Keys{"Scrangle", "Bonus", "Overall", "overall",
                                               "Name", " Bonus", "a b"};

bool SameNameForTest(std::string_view a, std::string_view b) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  a = trim(a);
  b = trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The integer rule told again from its description, the long way round:
// blanks, a sign, "$" or "0x" for hexadecimal, digits to the end, 32 bits
// (hexadecimal without a sign as the bits of the value).
std::optional<std::int32_t> ExpectedInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool negative = false;
  bool sign = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    sign = true;
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  const std::string_view digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  if (text.find_first_not_of(digits) != std::string_view::npos) return std::nullopt;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 10) return std::nullopt;  // beyond 64 bits' use here anyway
  std::uint64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (base == 16 && !sign) {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  }
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                      : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string CheckReads(std::string_view text) {
  for (std::string_view section : Sections) {
    for (std::string_view key : Keys) {
      const std::string value = ProfileReadString(text, section, key, "\x01missing");
      if (value == "\x01missing") continue;
      if (value.find('\n') != std::string::npos) {
        return "a value read for " + std::string(key) + " runs over its line";
      }
      if (ParseProfileInteger(value) != ExpectedInteger(value)) {
        return "the integer read of \"" + value + "\" breaks the integer rule";
      }
    }
  }
  return {};
}

// The progress the game would start with: start lines always name a block
// inside the tables, a daily block never starts on an answer line, and a
// bonus block always starts on the first line of a bonus round, whatever
// the file says.
std::string CheckLoadedProgress(std::string_view text) {
  const int fd = ::memfd_create("profile", MFD_CLOEXEC);
  if (fd < 0) return {};
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  const Progress progress = LoadProgress("/proc/self/fd/" + std::to_string(fd));
  ::close(fd);
  if (progress.DailyStart < 1 || progress.DailyStart > LastDailyStart || progress.DailyStart % 2 == 0) {
    return "loaded a daily start line outside the table or on an answer line: " +
           std::to_string(progress.DailyStart);
  }
  if (progress.BonusStart < 1 || progress.BonusStart > LastBonusStart ||
      (progress.BonusStart - 1) % BonusBlockSize != 0) {
    return "loaded a bonus start line outside the table or inside a bonus round: " +
           std::to_string(progress.BonusStart);
  }
  return {};
}

// Setting a key: it reads back as the value, every other key of every
// section reads as before, and the text changes in one place only: either
// the old value is replaced within its line, or new lines are inserted,
// with nothing else of the text lost.
std::string CheckWrite(std::string_view text, std::string_view section, std::string_view key,
                       std::int32_t value) {
  const std::string written = ProfileWriteInteger(text, section, key, value);
  const std::string readBack = ProfileReadString(written, section, key, "\x01missing");
  if (readBack != std::to_string(value)) {
    return "key " + std::string(key) + " reads back as \"" + readBack + "\" after writing " +
           std::to_string(value);
  }
  for (std::string_view otherSection : Sections) {
    for (std::string_view otherKey : Keys) {
      if (SameNameForTest(otherSection, section) && SameNameForTest(otherKey, key)) continue;
      if (ProfileReadString(text, otherSection, otherKey, "\x01") !=
          ProfileReadString(written, otherSection, otherKey, "\x01")) {
        return "writing " + std::string(key) + " changed " + std::string(otherKey) + " of [" +
               std::string(otherSection) + "]";
      }
    }
  }
  std::size_t prefix = 0;
  while (prefix < text.size() && prefix < written.size() && text[prefix] == written[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < text.size() - prefix && suffix < written.size() - prefix &&
         text[text.size() - 1 - suffix] == written[written.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view replaced = text.substr(prefix, text.size() - prefix - suffix);
  if (replaced.find('\n') != std::string_view::npos) {
    return "writing " + std::string(key) + " lost a line of the text";
  }
  return {};
}

}  // namespace

std::string CheckProfile(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return {};
  const std::string_view section = Sections[data[0] % Sections.size()];
  const std::string_view key = Keys[data[1] % Keys.size()];
  std::int32_t value;
  std::memcpy(&value, data + 2, sizeof value);
  const std::string_view text(reinterpret_cast<const char*>(data) + 6, size - 6);

  std::string failure = CheckReads(text);
  if (failure.empty()) failure = CheckLoadedProgress(text);
  if (failure.empty()) failure = CheckWrite(text, section, key, value);
  return failure;
}

}  // namespace daradazev::fuzz
