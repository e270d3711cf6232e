// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace daradazev {

// An element's hint is its tooltip, offered only while its hint state is on.
// Both are kept on the widget, so turning the state on again brings the same
// text back.
void SetHint(QWidget* w, const QString& hint);
void SetHintShown(QWidget* w, bool shown);
bool HintShown(const QWidget* w);
QString Hint(const QWidget* w);

}  // namespace daradazev
