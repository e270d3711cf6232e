// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/game_label.h"

#include <QFontMetrics>

namespace daradazev {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
}

void TLabel::setCaption(const QString& caption) {
  const bool changed = caption != text();
  setText(caption);
  // The height is the one the layout gave; only the width follows the text.
  resize(fontMetrics().horizontalAdvance(caption), height());
  if (changed) emit captionChanged();
}

void TLabel::setReadName(const QString& name) {
  if (name == accessibleName()) return;
  setAccessibleName(name);
  emit readNameChanged(name);
}

}  // namespace daradazev
