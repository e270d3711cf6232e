// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/pack_choice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev {

namespace {

std::string_view Value(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value ? std::string_view(value) : std::string_view();
}

// "de_AT.UTF-8@euro" -> "de".
std::string_view LanguagePart(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

bool HasPack(std::string_view language) { return language == "de" || language == "en"; }

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string PlayerLanguage(const EnvironmentLookup& environment) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Value(environment, name);
    if (!locale.empty()) break;
  }
  const std::string_view localeLanguage = LanguagePart(locale);
  if (localeLanguage.empty() || localeLanguage == "C" || localeLanguage == "POSIX") return "en";
  std::string_view list = Value(environment, "LANGUAGE");
  while (!list.empty()) {
    const std::size_t end = list.find(':');
    const std::string_view language = LanguagePart(list.substr(0, end));
    if (HasPack(language)) return std::string(language);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return localeLanguage == "de" ? "de" : "en";
}

PackChoice ChoosePack(const std::string& language, const std::string& startFolder) {
  const std::string prefix = startFolder.empty() || startFolder.back() == '/' ? startFolder : startFolder + "/";
  if (language == "de" && IsRegularFile(prefix + GermanPackFolder + "/" + DailyFileName)) {
    return {GermanPackFolder, GermanProgressSection};
  }
  return {"", ProgressSection};
}

PackChoice ChoosePackForThisGame() {
  return ChoosePack(PlayerLanguage([](const char* name) { return std::getenv(name); }), "");
}

}  // namespace daradazev
