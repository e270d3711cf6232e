// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/picture.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace daradazev {

QPixmap ReadPicture(const QString& resource) {
  // Every picture of the game is a PNG. Told so, Qt reads it at once; left
  // to detect the format, it first loads every image plugin installed (SVG,
  // JPEG, GIF, ICO...) to ask each whether it knows the file, which costs
  // start-up time and memory for nothing.
  const QString key = QStringLiteral("daradazev:") + resource;
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  QImageReader reader(resource, "png");
  reader.setAutoDetectImageFormat(false);
  pixmap = QPixmap::fromImage(reader.read());
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio) {
  if (devicePixelRatio > 1.0) {
    const int dot = resource.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      const QString twin = resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
      QPixmap pixmap;
      if (QFile::exists(twin) && !(pixmap = ReadPicture(twin)).isNull()) {
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
      }
    }
  }
  return ReadPicture(resource);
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
