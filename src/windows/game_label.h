// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace daradazev {

// A label of the game screen: one line, no background of its own (the
// parent's colour shows through), and it sizes itself to its text by
// growing or shrinking to the right, its top-left corner staying put.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(const QString& caption, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return text(); }

  // The name a screen reader reads for the label, where that is not its
  // text alone (the clock and the scores are read with their heading).
  void setReadName(const QString& name);

 signals:
  void captionChanged();
  void readNameChanged(const QString& name);
};

}  // namespace daradazev
