// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace daradazev {

// Reads one of the game's PNG pictures from the resources (cached).
QPixmap ReadPicture(const QString& resource);

// Loads a picture from the resources, taking its "@2x" twin on screens with
// a device pixel ratio above 1 (the pixmap then carries that ratio, so it
// keeps its size in layout pixels).
QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio);

// A picture shown at the element's top-left corner on a transparent
// background; clicking it emits clicked().
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(const QString& resource = QString(), QWidget* parent = nullptr);

  void setPicture(const QString& resource);
  QString picture() const { return resource_; }

  QSize sizeHint() const override;

 public slots:
  // What a click with the mouse does: clicked(), if enabled and shown.
  void click();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString resource_;
  bool pressed_ = false;
};

}  // namespace daradazev
