// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace daradazev {

// One of the game's pictures by its file name ("web.png"), as an image over
// the compiled-in pixels (straight-alpha ARGB32); null if there is none.
QImage BakedImage(const QString& name);

// One of the game's pictures by its file name ("web.png"), cached.
QPixmap ReadPicture(const QString& name);

// Makes `picture` the picture of that name from now on, in place of any
// compiled in: for pictures made while the program runs, such as the plain
// pictures of one colour the tests place and measure.
void SetPicture(const QString& name, const QPixmap& picture);

// A picture by its file name, taking its "@2x" twin on screens with a
// device pixel ratio above 1 (the pixmap then carries that ratio, so it
// keeps its size in layout pixels).
QPixmap LoadPicture(const QString& name, qreal devicePixelRatio);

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
