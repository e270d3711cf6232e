// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/activation/focus_request.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/x11/x11_link.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/activation/launch_token.h"
#include "platform/wayland/wayland_activation.h"

namespace daradazev {

namespace {

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  const xcb_window_t root = geometry != nullptr ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
  std::free(geometry);
  return root;
}

// "remove: ID=<id>" in the startup-notification message format: a blank,
// a quote or a backslash in a value is escaped with a backslash, and the
// message ends with a NUL. The message goes to the root window in pieces
// of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN.
void EndStartupNotification(xcb_connection_t* connection, xcb_window_t root, xcb_window_t sender,
                            const std::string& startupId) {
  std::string message = "remove: ID=";
  for (char c : startupId) {
    if (c == ' ' || c == '"' || c == '\\') message += '\\';
    message += c;
  }
  message += '\0';
  const xcb_atom_t begin = X11Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = X11Atom(connection, "_NET_STARTUP_INFO");
  if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
  for (std::size_t offset = 0; offset < message.size(); offset += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = offset == 0 ? begin : more;
    std::memcpy(event.data.data8, message.data() + offset, std::min<std::size_t>(20, message.size() - offset));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
}

void RequestActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         unsigned long launchTime) {
  const xcb_atom_t activeWindow = X11Atom(connection, "_NET_ACTIVE_WINDOW");
  if (activeWindow == XCB_ATOM_NONE) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = activeWindow;
  event.data.data32[0] = 1;  // the request comes from an application
  event.data.data32[1] = static_cast<std::uint32_t>(launchTime);
  event.data.data32[2] = XCB_WINDOW_NONE;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

void ActivateOnX11(QWidget* window, const std::string& token) {
  window->activateWindow();
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || token.empty() || !window->testAttribute(Qt::WA_WState_Created)) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_window_t root = RootOf(connection, id);
  if (root == XCB_WINDOW_NONE) return;
  // Without a launch time the request would be no newer than Qt's own.
  if (const unsigned long launchTime = LaunchTime(token); launchTime != 0) {
    RequestActiveWindow(connection, root, id, launchTime);
  }
  EndStartupNotification(connection, root, id, token);
  xcb_flush(connection);
}

void ActivateOnWayland(QWidget* window, const std::string& token) {
  // The launcher's token goes to the compositor straight from here; Qt 6.4
  // would take it only from the environment, which must not be written
  // while Qt's threads may read it. Once sent, Qt's own activation is left
  // out: without a token it asks the compositor for nothing, and the focus
  // arrives with the compositor's answer.
  if (SendWaylandActivation(window->windowHandle(), token)) return;
  window->activateWindow();
}

}  // namespace

void RequestFocusForLaunch(QWidget* window, const std::string& token) {
  if (window == nullptr) return;
  const std::string usable = IsUsableLaunchToken(token) ? token : std::string();
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    ActivateOnWayland(window, usable);
  } else {
    ActivateOnX11(window, usable);
  }
}

}  // namespace daradazev
