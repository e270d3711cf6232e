// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/display_check.h"
#include "shell/translations.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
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
// meanwhile is held back: when no window system comes up because there is
// no display, its account (a failed connection, a plugin "found but not
// loaded", "reinstalling may fix this") would only bury the one line that
// tells what is wrong. When the player named a platform, asked for the
// plugin loader's account (QT_DEBUG_PLUGINS), or the plugin itself failed,
// those lines are what tells what is wrong, so they follow the one line.
// The toolkit logs from its own threads too, hence the lock on the list.
struct HeldMessage {
  QtMsgType type;
  const char* category;
  QString text;
};
std::atomic<bool> buildingApplication = false;
std::atomic<bool> displayRefused = false;  // a display was tried and did not answer
bool platformNamed = false;
bool pluginAccountAsked = false;
QtMessageHandler previousHandler = nullptr;
std::mutex heldLock;
std::vector<HeldMessage> held;

// What a window system's plugin says when it finds no display to talk to.
bool SaysDisplayRefused(const QString& message) {
  return message.contains(QLatin1String("could not connect to display")) ||
         message.contains(QLatin1String("Failed to create wl_display"));
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

// Everything held so far, in order; taken out under the lock and passed on
// outside it, since passing on may log again.
void PassOnHeld() {
  std::vector<HeldMessage> taken;
  {
    std::lock_guard<std::mutex> guard(heldLock);
    taken.swap(held);
  }
  for (const HeldMessage& m : taken) PassOn(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
}

void HoldWhileBuilding(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!buildingApplication) {
    PassOn(type, context, message);
    return;
  }
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    std::fputs(EarlyTranslation("daradazev::Entry", NeedsDesktopMessage).c_str(), stderr);
    std::fflush(stderr);
    if (platformNamed || pluginAccountAsked || !displayRefused) {
      PassOnHeld();
      PassOn(type, context, message);
      std::fflush(stderr);
    }
    std::_Exit(1);
  }
  if (type == QtFatalMsg) {
    // Any other fatal error: everything held, then the error itself.
    PassOnHeld();
    PassOn(type, context, message);
    return;
  }
  if (SaysDisplayRefused(message)) displayRefused = true;
  std::lock_guard<std::mutex> guard(heldLock);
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

void ExitQuietlyWithoutDisplay(int argc, char** argv) {
  platformNamed = !Argument(argc, argv, "-platform").empty() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  pluginAccountAsked = qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") != 0;
  displayRefused = false;
  buildingApplication = true;
  previousHandler = qInstallMessageHandler(HoldWhileBuilding);
}

void DisplayFound() {
  buildingApplication = false;
  qInstallMessageHandler(previousHandler);
  PassOnHeld();
  previousHandler = nullptr;
}

}  // namespace daradazev
