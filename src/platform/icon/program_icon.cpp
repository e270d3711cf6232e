// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/icon/program_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/controls/baked_pictures.h"
#include "platform/controls/picture.h"
#include "platform/icon/program_file.h"
#include "platform/x11/x11_link.h"

namespace daradazev {

namespace {

// The hand-drawn sizes, largest first: the window system is handed them in
// this order, so the biggest picture is decoded while nothing else of the
// icon is held yet.
constexpr std::array<int, 8> IconSizes = {256, 128, 64, 48, 32, 24, 22, 16};

// One hand-drawn size. The pixmap keeps the picture's straight alpha: the
// window system wants exactly that, so handing it over converts nothing.
QPixmap DecodeIconSize(int size) {
  return QPixmap::fromImage(BakedImage(QStringLiteral("icon_%1.png").arg(size)), Qt::NoFormatConversion);
}

// The hand-drawn size to draw `wanted` from: the smallest that covers it,
// else the largest.
int SourceSize(const QSize& wanted) {
  int best = IconSizes.front();
  for (int size : IconSizes) {
    if (size >= wanted.width() && size >= wanted.height()) best = size;
  }
  return best;
}

// The program icon, decoded from the resources each time a size is asked
// for and never kept. A window takes its icon once, when it is made; an
// icon holding every size decoded (a third of a megabyte, twice over while
// Qt hands it to the window system) would stay in memory for nothing.
class ProgramIconEngine : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new ProgramIconEngine; }
  QString key() const override { return QStringLiteral("daradazev-program-icon"); }
  bool isNull() override { return false; }

  QList<QSize> availableSizes(QIcon::Mode = QIcon::Normal, QIcon::State = QIcon::Off) override {
    QList<QSize> sizes;
    for (int size : IconSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QSize actualSize(const QSize& wanted, QIcon::Mode, QIcon::State) override {
    // Never larger than asked for, and never blown up beyond a drawn size.
    QSize size(SourceSize(wanted), SourceSize(wanted));
    if (size.width() > wanted.width() || size.height() > wanted.height()) size.scale(wanted, Qt::KeepAspectRatio);
    return size;
  }

  QPixmap pixmap(const QSize& wanted, QIcon::Mode mode, QIcon::State state) override {
    if (wanted.isEmpty()) return {};
    QPixmap pixmap = DecodeIconSize(SourceSize(wanted));
    const QSize size = actualSize(wanted, mode, state);
    if (!pixmap.isNull() && pixmap.size() != size) {
      pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal && !pixmap.isNull()) {
      // Disabled or selected looks come from the style, as for any icon.
      if (QStyle* style = QApplication::style()) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        pixmap = style->generatedIconPixmap(mode, pixmap, &option);
      }
    }
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pixmap = this->pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
    pixmap.setDevicePixelRatio(dpr);
    const QSizeF shown = QSizeF(pixmap.size()) / dpr;
    painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                       rect.y() + (rect.height() - shown.height()) / 2),
                               shown),
                        pixmap, QRectF(pixmap.rect()));
  }
};

// The icon goes to the X server this many pixels at a time.
constexpr std::size_t PiecePixels = 4096;

// The pages wholly inside [begin, end) leave this process's memory, should
// anything have brought them in. They are the program file's own and never
// written, so a later read finds them again.
void ReleasePages(const std::uint32_t* begin, const std::uint32_t* end) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// Writes the program icon into a top-level window's _NET_WM_ICON on X11.
// False where there is no X11 or the window cannot be had.
bool SendX11ProgramIcon(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window == nullptr || !window->isWindow()) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t property = X11Atom(connection, "_NET_WM_ICON");
  if (id == XCB_WINDOW_NONE || property == XCB_ATOM_NONE) return false;
  // Qt would gather every size into one list of a third of a megabyte,
  // converted, before sending it. Here each size goes out as its width,
  // height and pixels, a piece at a time, read through the program file
  // into a small buffer: the pictures' pages never join the game's memory.
  ProgramFileReader file;
  std::array<std::uint32_t, PiecePixels> buffer;
  std::uint8_t mode = XCB_PROP_MODE_REPLACE;
  for (int size : IconSizes) {
    const BakedPicture* picture = FindBakedPicture("icon_" + std::to_string(size) + ".png");
    if (picture == nullptr) continue;
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(picture->width),
                                     static_cast<std::uint32_t>(picture->height)};
    xcb_change_property(connection, mode, id, property, XCB_ATOM_CARDINAL, 32, 2, header);
    mode = XCB_PROP_MODE_APPEND;
    const std::size_t total = std::size_t(picture->width) * std::size_t(picture->height);
    for (std::size_t at = 0; at < total; at += PiecePixels) {
      const std::size_t count = std::min(PiecePixels, total - at);
      const std::uint32_t* piece = picture->pixels + at;
      if (file.Read(piece, buffer.data(), count * sizeof(std::uint32_t))) piece = buffer.data();
      xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_CARDINAL, 32,
                          static_cast<std::uint32_t>(count), piece);
      // The buffer is filled again next: what it held must be on its way.
      xcb_flush(connection);
    }
    // Pages of the pictures that came in with their neighbours' go again.
    ReleasePages(picture->pixels, picture->pixels + total);
  }
  return true;
}

// The X window a top-level window was last given the icon on.
constexpr char IconGivenProperty[] = "daradazevProgramIconOn";

// Gives each top-level window the icon as it shows, once for each native
// window (a window made anew gets it again).
class IconOnShow : public QObject {
 public:
  IconOnShow() : QObject(qApp) { qApp->installEventFilter(this); }

  static void Give(QWidget* window) {
    if (window == nullptr || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return;  // no icon on tooltips and menus
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->property(IconGivenProperty).value<WId>() == handle->winId()) return;
    if (SendX11ProgramIcon(window)) handle->setProperty(IconGivenProperty, QVariant::fromValue(handle->winId()));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) Give(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

QIcon ProgramIcon() {
  // The hand-drawn sizes, from 16 to 256, cover every size a desktop asks
  // a window for; any other is scaled from the nearest. The scalable
  // picture stays out: it would load the SVG plugin at every start-up.
  return QIcon(new ProgramIconEngine);
}

void GiveProgramIconToEveryWindow() {
  if (X11Connection() == nullptr) {
    QApplication::setWindowIcon(ProgramIcon());
    return;
  }
  new IconOnShow;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) IconOnShow::Give(window);
  }
}

void SetProgramIcon(QWidget* window) {
  if (X11Connection() == nullptr) window->setWindowIcon(ProgramIcon());
}

}  // namespace daradazev
