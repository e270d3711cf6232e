// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/program_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <array>

namespace daradazev {

namespace {

// The hand-drawn sizes, largest first: the window system is handed them in
// this order, so the biggest picture is decoded while nothing else of the
// icon is held yet.
constexpr std::array<int, 8> IconSizes = {256, 128, 64, 48, 32, 24, 22, 16};

// Decodes one hand-drawn size. The pixmap keeps the PNG's straight alpha:
// the window system wants exactly that, so handing it over copies nothing.
QPixmap DecodeIconSize(int size) {
  QImageReader reader(QStringLiteral(":/assets/icon_%1.png").arg(size), "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read(), Qt::NoFormatConversion);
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

}  // namespace

QIcon ProgramIcon() {
  // The hand-drawn sizes, from 16 to 256, cover every size a desktop asks
  // a window for; any other is scaled from the nearest. The scalable
  // picture stays out: it would load the SVG plugin at every start-up.
  return QIcon(new ProgramIconEngine);
}

}  // namespace daradazev
