// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The X server as the tests read it, on a connection of their own.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>

#include <xcb/xcb.h>

namespace daradazev::test {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// A connection of our own: what it reads is what the server holds, not
// what Qt remembers.
class Server {
 public:
  Server() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~Server() { xcb_disconnect(connection_); }
  bool ok() const { return xcb_connection_has_error(connection_) == 0; }

  xcb_atom_t atom(const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // A text property, or a null array when the window has none.
  QByteArray property(xcb_window_t window, const char* name) {
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(name), XCB_ATOM_ANY, 0, 4096), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return {};
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
  }

  // True once a window manager has taken the root window's substructure.
  // Read from the root's event masks, never by trying to take it: a try
  // that comes as the window manager starts makes it see "another window
  // manager" and give up (kwin does).
  bool windowManagerRunning() {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    auto attributes = Own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root), nullptr));
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
  }

  // The client's ancestor just below the root: the window manager's frame.
  xcb_window_t frameWindow(xcb_window_t window) {
    xcb_window_t current = window;
    for (;;) {
      auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr));
      if (!tree) return XCB_WINDOW_NONE;
      if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return current;
      current = tree->parent;
    }
  }

  // The window manager's frame around a client window, with its place on
  // the screen.
  QRect frame(xcb_window_t window) {
    const xcb_window_t current = frameWindow(window);
    if (current == XCB_WINDOW_NONE) return {};
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, current), nullptr));
    if (!geometry) return {};
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
  }

  xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  // The whole screen's middle, in the server's pixels.
  QPoint screenMiddle() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return QPoint(screen->width_in_pixels / 2, screen->height_in_pixels / 2);
  }

  bool viewable(xcb_window_t window) {
    auto attributes = Own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  // A property of 32-bit values (atoms, windows).
  QList<std::uint32_t> values(xcb_window_t window, const char* name) {
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(name), XCB_ATOM_ANY, 0, 1024), nullptr));
    QList<std::uint32_t> list;
    if (!reply || reply->format != 32) return list;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) list << data[i];
    return list;
  }

  bool supports(const char* name) { return values(root(), "_NET_SUPPORTED").contains(atom(name)); }

  bool demandsAttention(xcb_window_t window) {
    return values(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_DEMANDS_ATTENTION"));
  }

  // The window that has the keyboard, or the client window inside the
  // frame that has it.
  xcb_window_t inputFocus() {
    auto reply = Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
  }
  bool focusIn(xcb_window_t window) {
    const xcb_window_t focus = inputFocus();
    if (focus == window) return true;
    // A window manager may give the focus to its frame around the client.
    for (xcb_window_t current = window;;) {
      auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr));
      if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return false;
      current = tree->parent;
      if (current == focus) return true;
    }
  }

  // A window of another program, mapped and given the keyboard, so that
  // none of the game's windows is active.
  xcb_window_t stranger() {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
  }
  void focus(xcb_window_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }
  void destroy(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    xcb_flush(connection_);
  }

  // The area the window manager leaves to windows (_NET_WORKAREA of the
  // first desktop), or the whole screen where it names none.
  QRect workArea() {
    const QList<std::uint32_t> area = values(root(), "_NET_WORKAREA");
    if (area.size() >= 4) return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  }

  QRect clientOnScreen(xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    auto at = Own(xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window, root, 0, 0),
                                                  nullptr));
    if (!geometry || !at) return {};
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
  }

 private:
  xcb_connection_t* connection_;
};

}  // namespace daradazev::test
