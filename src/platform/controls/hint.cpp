// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/hint.h"

#include <QVariant>
#include <QWidget>

namespace daradazev {

namespace {
// Both values live as dynamic properties on the widget, so they need no storage of their own.
constexpr const char* HintProperty = "daradazevHint";
constexpr const char* HintShownProperty = "daradazevHintShown";

// Clearing the tooltip while hidden leaves the text in its property, so SetHintShown(w, true)
// later brings it back.
void Apply(QWidget* w) { w->setToolTip(HintShown(w) ? Hint(w) : QString()); }
}  // namespace

void SetHint(QWidget* w, const QString& hint) {
  w->setProperty(HintProperty, hint);
  Apply(w);
}

void SetHintShown(QWidget* w, bool shown) {
  w->setProperty(HintShownProperty, shown);
  Apply(w);
}

// An unset property reads as false, so a hint stays hidden until its state is turned on.
bool HintShown(const QWidget* w) { return w->property(HintShownProperty).toBool(); }

QString Hint(const QWidget* w) { return w->property(HintProperty).toString(); }

}  // namespace daradazev
