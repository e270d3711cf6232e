#include "platform/picture.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace daradazev {

QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio) {
  if (devicePixelRatio > 1.0) {
    const int dot = resource.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      const QString twin = resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
      QPixmap pixmap;
      if (QFile::exists(twin) && pixmap.load(twin)) {
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
      }
    }
  }
  return QPixmap(resource);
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
  return QPixmap(resource_).size();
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
  // A click needs the left button both pressed and released inside the widget; pressing, dragging
  // out and releasing emits nothing.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace daradazev
