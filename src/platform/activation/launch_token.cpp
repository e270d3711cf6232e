// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/activation/launch_token.h"

#include <cstdlib>

namespace daradazev {

namespace {

std::string& KeptToken() {
  static std::string token;
  return token;
}

}  // namespace

bool IsUsableLaunchToken(const std::string& token) {
  if (token.empty() || token.size() > kMaxLaunchTokenLength) return false;
  for (char c : token) {
    if (c < 0x21 || c > 0x7e) return false;
  }
  return true;
}

void TakeLaunchToken() {
  // The first usable one: a launcher that leaves junk in one variable may
  // still have put a good token in the other.
  KeptToken().clear();
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && IsUsableLaunchToken(value)) {
      KeptToken() = value;
      break;
    }
  }
}

const std::string& LaunchToken() { return KeptToken(); }

unsigned long LaunchTime(const std::string& startupId) {
  const std::string::size_type mark = startupId.rfind("_TIME");
  if (mark == std::string::npos) return 0;
  const std::string digits = startupId.substr(mark + 5);
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  // X server times are 32-bit milliseconds.
  const unsigned long long time = std::strtoull(digits.c_str(), nullptr, 10);
  return time <= 0xffffffffull ? static_cast<unsigned long>(time) : 0;
}

}  // namespace daradazev
