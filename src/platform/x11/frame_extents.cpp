// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/frame_extents.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "platform/x11/x11_link.h"

namespace daradazev {

namespace {

// Long enough for a busy window manager; the wait happens only where the
// window manager says it answers.
constexpr int kAnswerBoundMs = 500;

// ICCCM's WM_HINTS: the flag for the initial state and the minimised state.
constexpr std::uint32_t kStateHint = 1u << 1;
constexpr std::uint32_t kIconicState = 3;

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
  const xcb_atom_t supported = X11Atom(connection, "_NET_SUPPORTED");
  if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) return false;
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

void SetAtoms(xcb_connection_t* connection, xcb_window_t window, const char* property,
              std::initializer_list<const char*> names) {
  xcb_atom_t atoms[4];
  std::uint32_t count = 0;
  for (const char* name : names) {
    const xcb_atom_t atom = X11Atom(connection, name);
    if (atom != XCB_ATOM_NONE && count < 4) atoms[count++] = atom;
  }
  const xcb_atom_t key = X11Atom(connection, property);
  if (key == XCB_ATOM_NONE || count == 0) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, key, XCB_ATOM_ATOM, 32, count, atoms);
}

// Waits, within the bound, for the window manager to write the stand-in's frame.
std::optional<QMargins> AwaitExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
  QMargins margins;
  QDeadlineTimer deadline(kAnswerBoundMs);
  while (!ReadExtents(connection, window, extents, margins)) {
    if (deadline.hasExpired()) return std::nullopt;
    QThread::msleep(5);
  }
  return margins;
}

// The frame in device pixels, asked about a stand-in window of the given
// kind and size.
std::optional<QMargins> AskWindowManager(bool dialog, QSize deviceSize) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const xcb_atom_t request = X11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
  // Qt's display has one screen; its root is where the window manager listens.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t root = screen->root;
  const bool answersRequest = Supported(connection, root, request);
  if (!answersRequest && !Supported(connection, root, extents)) return std::nullopt;

  const xcb_window_t standIn = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, standIn, root, 0, 0,
                    static_cast<std::uint16_t>(qBound(1, deviceSize.width(), 32767)),
                    static_cast<std::uint16_t>(qBound(1, deviceSize.height(), 32767)), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  SetAtoms(connection, standIn, "_NET_WM_WINDOW_TYPE",
           {dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL"});

  if (answersRequest) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = standIn;
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  } else {
    // Framed but never seen: minimised from the start, off the taskbar and
    // the pager.
    const std::uint32_t hints[9] = {kStateHint, 0, kIconicState, 0, 0, 0, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, standIn, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        hints);
    SetAtoms(connection, standIn, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_map_window(connection, standIn);
  }
  xcb_flush(connection);
  const std::optional<QMargins> margins = AwaitExtents(connection, standIn, extents);
  xcb_destroy_window(connection, standIn);
  xcb_flush(connection);
  return margins;
}

int ToLogical(int device, qreal ratio) { return static_cast<int>(std::lround(device / ratio)); }

}  // namespace

std::optional<QMargins> ExpectedFrameExtents(QWidget* window) {
  if (window == nullptr) return std::nullopt;
  return ExpectedFrameExtents(window->windowType() == Qt::Dialog, window->size(), window->screen());
}

std::optional<QMargins> ExpectedFrameExtents(bool dialog, QSize size, QScreen* screen) {
  if (X11Connection() == nullptr) return std::nullopt;
  // The window manager draws its frame in the screen's own pixels.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  // One answer a kind of window for the whole run: the same window manager
  // frames every window of a kind alike. No answer is asked for again: the
  // window manager may have been starting.
  static std::map<bool, QMargins> answers;
  auto known = answers.find(dialog);
  if (known == answers.end()) {
    const std::optional<QMargins> answer = AskWindowManager(dialog, size * ratio);
    if (!answer) return std::nullopt;
    known = answers.emplace(dialog, *answer).first;
  }
  const QMargins device = known->second;
  return QMargins(ToLogical(device.left(), ratio), ToLogical(device.top(), ratio), ToLogical(device.right(), ratio),
                  ToLogical(device.bottom(), ratio));
}

}  // namespace daradazev
