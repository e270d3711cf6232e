// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/frame_extents.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

#include "platform/services/x11_link.h"

#include <cstdint>
#include <cstdlib>

namespace daradazev {

namespace {

// Long enough for a busy window manager; the wait happens only where the
// window manager says it answers.
constexpr int kAnswerBoundMs = 500;

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
  const xcb_atom_t supported = X11Atom(connection, "_NET_SUPPORTED");
  if (supported == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  bool found = false;
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  std::free(reply);
  return found;
}

// Left, right, top and bottom, as the window manager writes them.
bool ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, QMargins& margins) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  bool read = false;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // A frame thicker than any screen is nonsense, not a frame.
    bool sane = true;
    for (int i = 0; i < 4; ++i) sane = sane && values[i] < 4096;
    if (sane) {
      margins = QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                         static_cast<int>(values[3]));
      read = true;
    }
  }
  std::free(reply);
  return read;
}

}  // namespace

QMargins ExpectedFrameExtents(QWidget* window) {
  if (window == nullptr) return {};
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return {};
  const xcb_atom_t request = X11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return {};
  // Qt's display has one screen; its root is where the window manager listens.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  if (!Supported(connection, root, request)) return {};
  // The native window, not yet mapped, is what the window manager measures.
  const auto id = static_cast<xcb_window_t>(window->winId());

  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = request;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);

  QMargins margins;
  QDeadlineTimer deadline(kAnswerBoundMs);
  while (!ReadExtents(connection, id, extents, margins)) {
    if (deadline.hasExpired()) return {};
    QThread::msleep(5);
  }
  return margins;
}

}  // namespace daradazev
