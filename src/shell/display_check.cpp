// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/display_check.h"
#include "shell/translations.h"

#include <QString>
#include <QtGlobal>

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

bool WaylandReachable(const EnvironmentReader& environment, const DisplayAnswers& answers) {
  if (!environment("WAYLAND_SOCKET").empty()) return true;
  std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";  // what the Wayland library falls back on
  if (name.front() == '/') return answers("wayland", name);
  const std::string runtime = environment("XDG_RUNTIME_DIR");
  return !runtime.empty() && answers("wayland", runtime + "/" + name);
}

bool Reachable(std::string_view platform, int argc, char** argv, const EnvironmentReader& environment,
               const DisplayAnswers& answers) {
  // "name:options": only the name tells what it needs.
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") {
    std::string display = Argument(argc, argv, "-display");
    if (display.empty()) display = environment("DISPLAY");
    return !display.empty() && answers("xcb", display);
  }
  if (platform.substr(0, 7) == "wayland") return WaylandReachable(environment, answers);
  return true;  // a platform that draws without a window system
}

// A connection to the display, made and closed again at once.
bool Answers(std::string_view platform, const std::string& display) {
  if (platform == "xcb") {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
  }
  wl_display* connection = wl_display_connect(display.c_str());
  if (connection == nullptr) return false;
  wl_display_disconnect(connection);
  return true;
}

// Set while the application object is being built. The toolkit logs from
// its own threads too, hence the lock on the list.
struct HeldMessage {
  QtMsgType type;
  const char* category;
  QString text;
};
std::atomic<bool> buildingApplication = false;
QtMessageHandler previousHandler = nullptr;
std::mutex heldLock;
std::vector<HeldMessage> held;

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
  if (type == QtFatalMsg) {
    // No window system came up: the one line, then what the toolkit said.
    std::fputs(EarlyTranslation("daradazev::Entry", NeedsDesktopMessage).c_str(), stderr);
    std::fflush(stderr);
    PassOnHeld();
    PassOn(type, context, message);
    std::fflush(stderr);
    std::_Exit(1);
  }
  std::lock_guard<std::mutex> guard(heldLock);
  held.push_back({type, context.category, message});
}

}  // namespace

bool NoDisplay(int argc, char** argv, const EnvironmentReader& environment, const DisplayAnswers& answers) {
  std::string platforms = Argument(argc, argv, "-platform");
  if (platforms.empty()) platforms = environment("QT_QPA_PLATFORM");
  if (platforms.empty()) platforms = "xcb;wayland";
  std::string_view list = platforms;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view platform = list.substr(0, end);
    if (!platform.empty() && Reachable(platform, argc, argv, environment, answers)) return false;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return true;
}

bool NoDisplay(int argc, char** argv) {
  return NoDisplay(
      argc, argv,
      [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
      },
      Answers);
}

void HoldMessagesWhileConnecting() {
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
