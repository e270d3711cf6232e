// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon as the desktop meets it. Runs the real entry, which makes
// its own application object, so this is a plain program: 0 is a pass.
//
//   test_entry_icon          where Qt keeps the icon (offscreen, Wayland):
//                            every window's icon holds every size;
//   test_entry_icon --x11    on an X server, watched as a window manager
//                            watches it: _NET_WM_ICON is read when a window
//                            appears, at each change of it and when the
//                            window maps. Every read must find either no
//                            icon or the whole icon (every size, pixel for
//                            pixel the hand-drawn pictures), the icon must be
//                            there when the window maps and never be written
//                            again after that. Qt writes it as it makes the
//                            window, before anyone can watch that window, so
//                            at most one change is seen at all.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/x11/x11_link.h"
#include "shell/entry.h"

namespace {

int failures = 0;

void Check(bool passed, const char* what) {
  std::printf("%s: %s\n", passed ? "PASS" : "FAIL", what);
  if (!passed) ++failures;
}

const QList<int> kEverySize = {16, 22, 24, 32, 48, 64, 128, 256};

// The hand-drawn picture of one size, straight alpha, as the PNG holds it.
QImage Drawn(int size) {
  return QImage(QStringLiteral(":/assets/icon_%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

// What one read of _NET_WM_ICON found.
enum class Read { Nothing, Whole, Other };

// Whole: every hand-drawn size once, each exactly as drawn, nothing else.
Read Classify(const std::vector<std::uint32_t>& icon) {
  if (icon.empty()) return Read::Nothing;
  QList<int> sizes;
  std::size_t at = 0;
  while (at + 2 <= icon.size()) {
    const std::uint32_t width = icon[at], height = icon[at + 1];
    at += 2;
    if (width != height || width > 1024 || at + std::size_t(width) * height > icon.size()) return Read::Other;
    const QImage picture = Drawn(int(width));
    if (picture.size() != QSize(int(width), int(height))) return Read::Other;
    for (int y = 0; y < picture.height(); ++y) {
      if (std::memcmp(picture.constScanLine(y), &icon[at + std::size_t(y) * width], width * 4) != 0) {
        return Read::Other;
      }
    }
    at += std::size_t(width) * height;
    sizes << int(width);
  }
  std::sort(sizes.begin(), sizes.end());
  return at == icon.size() && sizes == kEverySize ? Read::Whole : Read::Other;
}

// A window manager's view of the icon of every top-level window, on a
// connection of its own, read on the main thread as its events come.
class IconWatcher {
 public:
  struct Window {
    std::vector<Read> reads;
    int changes = 0;        // PropertyNotify of _NET_WM_ICON, once watched
    int changesAfterMap = 0;
    bool mapped = false;
    Read atMap = Read::Nothing;
  };

  IconWatcher() = default;
  IconWatcher(const IconWatcher&) = delete;
  IconWatcher& operator=(const IconWatcher&) = delete;
  // The watcher outlives the game's application object, which takes the
  // notifier with it; the connection is the watcher's own to close.
  ~IconWatcher() {
    delete notifier_.data();
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }

  bool Start() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return false;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    icon_ = daradazev::X11Atom(connection_, "_NET_WM_ICON");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    RoundTrip();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, qApp);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { Drain(); });
    return icon_ != XCB_ATOM_NONE;
  }

  // Everything the server did for the game so far, seen.
  void CatchUp() {
    xcb_connection_t* game = daradazev::X11Connection();
    std::free(xcb_get_input_focus_reply(game, xcb_get_input_focus(game), nullptr));
    RoundTrip();
    Drain();
  }

  const std::map<xcb_window_t, Window>& Windows() const { return windows_; }
  const Window* Of(QWidget* widget) const {
    const auto found = windows_.find(static_cast<xcb_window_t>(widget->winId()));
    return found != windows_.end() ? &found->second : nullptr;
  }

 private:
  void RoundTrip() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  Read ReadIcon(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, icon_, XCB_ATOM_CARDINAL, 0, 1u << 22), nullptr);
    std::vector<std::uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
      const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    const Read read = Classify(values);
    windows_[window].reads.push_back(read);
    return read;
  }

  void Mapped(xcb_window_t id) {
    Window& window = windows_[id];
    if (window.mapped) return;
    window.mapped = true;
    window.atMap = ReadIcon(id);
  }

  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
          const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
          if (created->parent == root_) {
            // Its own map too: under a window manager it maps inside a frame.
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
            ReadIcon(created->window);
            // Mapped before the watch began: seen mapped now, as a window
            // manager started late sees it.
            xcb_get_window_attributes_reply_t* state = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, created->window), nullptr);
            if (state != nullptr && state->map_state != XCB_MAP_STATE_UNMAPPED) Mapped(created->window);
            std::free(state);
          }
          break;
        }
        case XCB_PROPERTY_NOTIFY: {
          const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
          if (changed->atom == icon_) {
            Window& window = windows_[changed->window];
            ++window.changes;
            if (window.mapped) ++window.changesAfterMap;
            ReadIcon(changed->window);
          }
          break;
        }
        case XCB_MAP_NOTIFY: {
          const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
          if (mapped->event == mapped->window) Mapped(mapped->window);
          break;
        }
        default:
          break;
      }
      std::free(event);
    }
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t icon_ = XCB_ATOM_NONE;
  QPointer<QSocketNotifier> notifier_;
  std::map<xcb_window_t, Window> windows_;
};

// Waits, bounded, until the watcher has seen `widget` mapped.
bool SeenMapped(IconWatcher& watcher, QWidget* widget) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    watcher.CatchUp();
    if (const IconWatcher::Window* window = watcher.Of(widget); window != nullptr && window->mapped) return true;
    QThread::msleep(20);
  }
  return false;
}

void CheckWhatTheWatcherSaw(IconWatcher& watcher, QWidget* form, QWidget* dialog) {
  watcher.CatchUp();
  for (QWidget* widget : {form, dialog}) {
    const IconWatcher::Window* window = watcher.Of(widget);
    const bool isForm = widget == form;
    Check(window != nullptr && window->mapped,
          isForm ? "the watcher sees the main window map" : "the watcher sees the dialog map");
    if (window == nullptr) continue;
    Check(window->atMap == Read::Whole,
          isForm ? "the main window has the whole icon, every size as drawn, when it maps"
                 : "a dialog shown later has the whole icon when it maps");
    Check(window->changes <= 1 && window->changesAfterMap == 0,
          isForm ? "the main window's icon is written once, before it maps, and never again"
                 : "the dialog's icon is written once, before it maps, and never again");
  }
  // Every read of every window the game mapped: never half an icon.
  bool neverPartial = true;
  int mappedWindows = 0;
  for (const auto& [id, window] : watcher.Windows()) {
    if (!window.mapped) continue;
    ++mappedWindows;
    for (Read read : window.reads) neverPartial = neverPartial && read != Read::Other;
  }
  Check(mappedWindows >= 2 && neverPartial, "no read ever finds part of an icon or pictures other than drawn");
}

// Where Qt keeps the icon itself: the windows take the application's.
void CheckQtIcon(QWidget* form) {
  const QIcon icon = form->windowIcon();
  bool everySize = !icon.isNull();
  for (int size : kEverySize) {
    everySize = everySize && icon.availableSizes().contains(QSize(size, size)) &&
                icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32) == Drawn(size);
  }
  Check(everySize, "the main window's icon holds every size from 16 to 256, as drawn");
  QDialog dialog(form);
  Check(dialog.windowIcon().cacheKey() == icon.cacheKey(), "a dialog takes the same icon");
}

}  // namespace

int main(int argc, char** argv) {
  const bool x11 = argc > 1 && std::strcmp(argv[1], "--x11") == 0;
  bool onX11 = false;
  bool watching = false;
  IconWatcher watcher;
  const int exitCode = daradazev::RunGame(argc, argv, [&] {
    onX11 = daradazev::X11Connection() != nullptr;
    if (onX11) watching = watcher.Start();
    auto* form = new QWidget;
    form->resize(200, 100);
    QTimer::singleShot(0, form, [&, form] {
      if (onX11) {
        const bool formMapped = SeenMapped(watcher, form);
        auto* dialog = new QDialog(form);
        dialog->resize(100, 50);
        dialog->show();
        const bool dialogMapped = SeenMapped(watcher, dialog);
        // Half a second longer, as a window manager keeps watching.
        for (int i = 0; i < 25; ++i) {
          QApplication::processEvents(QEventLoop::AllEvents, 20);
          QThread::msleep(20);
        }
        if (formMapped && dialogMapped) CheckWhatTheWatcherSaw(watcher, form, dialog);
        Check(formMapped && dialogMapped, "both windows map within 20 s");
        delete dialog;
      } else {
        CheckQtIcon(form);
      }
      form->close();
    });
    return form;
  });
  Check(onX11 == x11, x11 ? "the game runs on the X server" : "the game runs where Qt keeps the icon");
  if (x11) Check(watching, "the watcher has its own connection to the X server");
  Check(exitCode == 0, "the program ends with exit code 0");
  return failures == 0 ? 0 : 1;
}
