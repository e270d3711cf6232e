// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/display_check.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace daradazev {

namespace {

std::string Argument(int argc, char** argv, std::string_view option) {
  std::string found;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    // The toolkit takes its options with one dash or two.
    if (argument.size() > 2 && argument.substr(0, 2) == "--") argument.remove_prefix(1);
    if (argument == option) found = argv[++i];
  }
  return found;
}

bool SocketExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool WaylandReachable(const EnvironmentReader& environment) {
  if (!environment("WAYLAND_SOCKET").empty()) return true;
  std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";  // what the Wayland library falls back on
  if (name.front() == '/') return SocketExists(name);
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  return !runtime.empty() && SocketExists(runtime + "/" + name);
}

bool Reachable(std::string_view platform, int argc, char** argv, const EnvironmentReader& environment) {
  // "name:options": only the name tells what it needs.
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return !environment("DISPLAY").empty() || !Argument(argc, argv, "-display").empty();
  if (platform.substr(0, 7) == "wayland") return WaylandReachable(environment);
  return true;  // a platform that draws without a window system
}

// Set while the application object is being built. What the toolkit says
// meanwhile is held back: when no window system comes up, its account
// (a failed connection, a plugin "found but not loaded", "reinstalling may
// fix this") would only bury the one line that tells what is wrong.
struct HeldMessage {
  QtMsgType type;
  const char* category;
  QString text;
};
bool buildingApplication = false;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

void HoldWhileBuilding(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!buildingApplication) {
    PassOn(type, context, message);
    return;
  }
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    std::fputs(NeedsDesktopMessage, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (type == QtFatalMsg) {
    // Any other fatal error: everything held, then the error itself.
    for (const HeldMessage& m : held) PassOn(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
    held.clear();
    PassOn(type, context, message);
    return;
  }
  held.push_back({type, context.category, message});
}

}  // namespace

bool NoDisplay(int argc, char** argv, const EnvironmentReader& environment) {
  std::string platforms = Argument(argc, argv, "-platform");
  if (platforms.empty()) platforms = environment("QT_QPA_PLATFORM");
  if (platforms.empty()) platforms = "xcb;wayland";
  std::string_view list = platforms;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view platform = list.substr(0, end);
    if (!platform.empty() && Reachable(platform, argc, argv, environment)) return false;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return true;
}

bool NoDisplay(int argc, char** argv) {
  return NoDisplay(argc, argv, [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  });
}

void ExitQuietlyWithoutDisplay() {
  buildingApplication = true;
  previousHandler = qInstallMessageHandler(HoldWhileBuilding);
}

void DisplayFound() {
  buildingApplication = false;
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : held) PassOn(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
  held.clear();
  previousHandler = nullptr;
}

}  // namespace daradazev
