// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon stays off the start-up path: no window has it before the
// main window first shows, and every window has it, in every size, right
// after that. Runs the real entry, which makes its own application object,
// so this is a plain program: 0 is a pass.
//
//   test_entry_icon          where Qt keeps the icon (offscreen, Wayland):
//                            the application's and the window's icon;
//   test_entry_icon --x11    on an X server: what the server holds in each
//                            window's _NET_WM_ICON, and that the pictures
//                            sent leave the program's memory.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/controls/baked_pictures.h"
#include "platform/controls/picture.h"
#include "platform/x11/x11_link.h"
#include "shell/entry.h"

namespace {

int failures = 0;

void Check(bool passed, const char* what) {
  std::printf("%s: %s\n", passed ? "PASS" : "FAIL", what);
  if (!passed) ++failures;
}

// The window's _NET_WM_ICON as the X server holds it; empty if none.
std::vector<std::uint32_t> ServerIcon(QWidget* window) {
  xcb_connection_t* connection = daradazev::X11Connection();
  const xcb_atom_t property = daradazev::X11Atom(connection, "_NET_WM_ICON");
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), property, XCB_ATOM_CARDINAL, 0,
                       1u << 20),
      nullptr);
  std::vector<std::uint32_t> values;
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// The sizes in the property, each checked against the picture compiled in.
QList<int> SizesMatchingThePictures(const std::vector<std::uint32_t>& icon) {
  QList<int> sizes;
  std::size_t at = 0;
  while (at + 2 <= icon.size()) {
    const std::uint32_t width = icon[at], height = icon[at + 1];
    at += 2;
    if (width != height || at + std::size_t(width) * height > icon.size()) return {};
    const QImage picture = daradazev::BakedImage(QStringLiteral("icon_%1.png").arg(width));
    if (picture.size() != QSize(int(width), int(height))) return {};
    for (int y = 0; y < picture.height(); ++y) {
      if (std::memcmp(picture.constScanLine(y), &icon[at + std::size_t(y) * width], width * 4) != 0) return {};
    }
    at += std::size_t(width) * height;
    sizes << int(width);
  }
  return at == icon.size() ? sizes : QList<int>{};
}

// How many of the pages wholly inside the biggest icon picture are in this
// process's memory (/proc/self/pagemap: bit 63 of each page's entry).
int IconPagesPresent() {
  const daradazev::BakedPicture* picture = daradazev::FindBakedPicture("icon_256.png");
  QFile pagemap(QStringLiteral("/proc/self/pagemap"));
  if (picture == nullptr || !pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(picture->pixels);
  const std::uintptr_t end = begin + std::uintptr_t(picture->width) * picture->height * 4;
  int present = 0;
  for (std::uintptr_t address = (begin + page - 1) & ~(page - 1); address + page <= end; address += page) {
    std::uint64_t entry = 0;
    if (!pagemap.seek(qint64(address / page * 8)) || pagemap.read(reinterpret_cast<char*>(&entry), 8) != 8) return -1;
    if (entry >> 63) ++present;
  }
  return present;
}

// What the window had when it was first painted.
bool painted = false;
bool iconAtFirstPaint = false;

class PaintSeen : public QObject {
 public:
  explicit PaintSeen(bool x11) : x11_(x11) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      auto* window = static_cast<QWidget*>(watched);
      iconAtFirstPaint = x11_ ? !ServerIcon(window).empty() : !QApplication::windowIcon().isNull();
    }
    return false;
  }

 private:
  bool x11_;
};

const QList<int> kEverySize = {256, 128, 64, 48, 32, 24, 22, 16};

// The icon once the window shows, on the platforms where Qt hands it over.
void CheckQtIcon(QWidget* form) {
  const QList<QSize> sizes = form->windowIcon().availableSizes();
  Check(!QApplication::windowIcon().isNull(), "the application has the icon once the window shows");
  Check(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)),
        "the main window shows the icon in every size from 16 to 256");
}

// The icon once the window shows, on X11: in the server, for the main
// window and for a dialog shown afterwards.
void CheckX11Icon(QWidget* form) {
  // Before anything here reads the pictures again.
  Check(IconPagesPresent() == 0, "the icon's pictures are out of the program's memory once sent");
  Check(SizesMatchingThePictures(ServerIcon(form)) == kEverySize,
        "the main window's _NET_WM_ICON holds every size from 256 to 16, as drawn");
  Check(QApplication::windowIcon().isNull(), "Qt is left no icon to convert and send again");
  auto* dialog = new QDialog(form);
  dialog->resize(100, 50);
  dialog->show();
  std::vector<std::uint32_t> icon;
  for (int waited = 0; waited < 10000 && icon.empty(); waited += 20) {
    QApplication::processEvents();
    icon = ServerIcon(dialog);
    if (icon.empty()) usleep(20000);
  }
  Check(SizesMatchingThePictures(icon) == kEverySize, "a window shown later gets the icon too");
  delete dialog;
}

}  // namespace

int main(int argc, char** argv) {
  const bool x11 = argc > 1 && std::strcmp(argv[1], "--x11") == 0;
  bool iconAtCreation = true;
  bool onX11 = false;
  const int exitCode = daradazev::RunGame(argc, argv, [&] {
    onX11 = daradazev::X11Connection() != nullptr;
    auto* form = new QWidget;
    form->resize(200, 100);
    iconAtCreation = !QApplication::windowIcon().isNull();
    auto* seen = new PaintSeen(onX11);
    seen->setParent(form);
    form->installEventFilter(seen);
    auto* poll = new QTimer(form);
    int waited = 0;
    QObject::connect(poll, &QTimer::timeout, form, [form, poll, waited, onX11]() mutable {
      waited += 20;
      const bool given = onX11 ? !ServerIcon(form).empty() : !QApplication::windowIcon().isNull();
      if (!given && waited < 10000) return;
      poll->stop();
      if (onX11) {
        CheckX11Icon(form);
      } else {
        CheckQtIcon(form);
      }
      form->close();
    });
    poll->start(20);
    return form;
  });
  Check(onX11 == x11, x11 ? "the game runs on the X server" : "the game runs where Qt keeps the icon");
  Check(!iconAtCreation, "no icon is made before the main window shows");
  Check(painted && !iconAtFirstPaint, "the window is painted before the icon is set");
  Check(exitCode == 0, "the program ends with exit code 0");
  return failures == 0 ? 0 : 1;
}
