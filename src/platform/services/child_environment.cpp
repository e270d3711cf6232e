// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/child_environment.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace daradazev {

namespace {

// Each name set for this program alone, with its value at the start (none
// when it was not set).
std::map<std::string, std::optional<std::string>>& Originals() {
  static std::map<std::string, std::optional<std::string>> originals;
  return originals;
}

}  // namespace

void SetForThisProgramOnly(const char* name, const char* value) {
  if (Originals().count(name) == 0) {
    const char* original = std::getenv(name);
    Originals()[name] = original != nullptr ? std::optional<std::string>(original) : std::nullopt;
  }
  ::setenv(name, value, 1);
}

QProcessEnvironment ChildEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, original] : Originals()) {
    const QString key = QString::fromLocal8Bit(name.c_str());
    if (original.has_value()) {
      environment.insert(key, QString::fromLocal8Bit(original->c_str()));
    } else {
      environment.remove(key);
    }
  }
  return environment;
}

}  // namespace daradazev
