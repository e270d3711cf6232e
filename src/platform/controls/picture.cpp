// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/picture.h"

#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "platform/controls/baked_pictures.h"

namespace daradazev {

QImage BakedImage(const QString& name) {
  const BakedPicture* picture = FindBakedPicture(name.toStdString());
  // An unknown name gives a null image, which ReadPicture turns into a null pixmap and does not
  // cache.
  if (picture == nullptr) return {};
  // Wraps the compiled-in pixels; nothing is copied until drawn.
  return QImage(reinterpret_cast<const uchar*>(picture->pixels), picture->width, picture->height,
                picture->width * 4, QImage::Format_ARGB32);
}

namespace {

QString CacheKey(const QString& name) { return QStringLiteral("daradazev:") + name; }

// Made pictures are kept here rather than in QPixmapCache, which may evict entries; they cannot be
// rebuilt from baked pixels, so they stay until replaced.
QHash<QString, QPixmap>& MadePictures() {
  static QHash<QString, QPixmap> pictures;
  return pictures;
}

}  // namespace

void SetPicture(const QString& name, const QPixmap& picture) {
  MadePictures().insert(name, picture);
  // Drops any cached baked copy under the same name; ReadPicture checks MadePictures first, so
  // that entry could no longer be returned.
  QPixmapCache::remove(CacheKey(name));
}

QPixmap ReadPicture(const QString& name) {
  // Lookup order: made pictures, then the cache, then a conversion of the baked image, which is
  // then cached.
  if (const auto made = MadePictures().constFind(name); made != MadePictures().constEnd()) return *made;
  const QString key = CacheKey(name);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = QPixmap::fromImage(BakedImage(name));
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QPixmap LoadPicture(const QString& name, qreal devicePixelRatio) {
  if (devicePixelRatio > 1.0) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      QPixmap pixmap = ReadPicture(name.left(dot) + QStringLiteral("@2x") + name.mid(dot));
      if (!pixmap.isNull()) {
        // The twin has twice the pixels, so a ratio of 2 keeps its layout size equal to the plain
        // picture's, whatever the screen's own ratio.
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
      }
    }
  }
  return ReadPicture(name);
}

TImage::TImage(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QString& resource) {
  resource_ = resource;
  updateGeometry();
  update();
}

QSize TImage::sizeHint() const {
  if (resource_.isEmpty()) return {0, 0};
  // The size of the plain picture in its own pixels, never the @2x twin.
  return ReadPicture(resource_).size();
}

void TImage::click() {
  if (isEnabled() && isVisible()) emit clicked();
}

void TImage::paintEvent(QPaintEvent*) {
  if (resource_.isEmpty()) return;
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), LoadPicture(resource_, devicePixelRatioF()));
}

void TImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace daradazev
