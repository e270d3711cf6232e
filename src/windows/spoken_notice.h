// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace daradazev {

// A notice for screen readers only: it takes no room and paints nothing, so
// the screen does not change, but assistive technology finds a notification
// that appears with the given text. Screen readers speak a notification as
// it shows (Orca does), whatever has the focus.
class SpokenNotice : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  // Shows the notice anew with `text`; the text stays readable until the
  // next one.
  void announce(const QString& text);
  QString text() const { return text_; }

 signals:
  void announced(const QString& text);

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  QString text_;
};

}  // namespace daradazev
