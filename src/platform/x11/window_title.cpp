// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/window_title.h"

#include <QEvent>
#include <QWidget>

#include "platform/x11/x11_link.h"

namespace daradazev {

namespace {

// Both names a window manager may read: the EWMH one in UTF-8 and the
// older ICCCM one, each set to no text at all.
void EmptyX11Title(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !window->testAttribute(Qt::WA_WState_Created)) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t netWmName = X11Atom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = X11Atom(connection, "UTF8_STRING");
  if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
}

class EmptyTitle : public QObject {
 public:
  explicit EmptyTitle(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
    EmptyX11Title(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt writes the title when it creates the native window; showing comes
    // after that, before the window manager first reads it.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
      EmptyX11Title(static_cast<QWidget*>(watched));
    }
    return false;
  }
};

}  // namespace

void KeepTitleEmpty(QWidget* window) {
  new EmptyTitle(window);
}

}  // namespace daradazev
