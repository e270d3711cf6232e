// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/system_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace daradazev {

namespace {
// Reads the application palette at each call, so a palette change, such as turning high contrast
// on, shows at the next paint.
QColor Role(QPalette::ColorGroup group, QPalette::ColorRole role) {
  return QGuiApplication::palette().color(group, role);
}
}  // namespace

QColor ButtonFace() { return Role(QPalette::Active, QPalette::Button); }
QColor ButtonShadow() { return Role(QPalette::Active, QPalette::Dark); }
QColor ButtonHighlight() { return Role(QPalette::Active, QPalette::Light); }
QColor WindowText() { return Role(QPalette::Active, QPalette::WindowText); }
QColor WindowBackground() { return Role(QPalette::Active, QPalette::Base); }
// The Text role of the Disabled group; every other colour here comes from the Active group.
QColor GrayText() { return Role(QPalette::Disabled, QPalette::Text); }
QColor ButtonText() { return Role(QPalette::Active, QPalette::ButtonText); }

void FillWithButtonFace(QWidget* window) {
  QPalette face = window->palette();
  face.setColor(QPalette::Window, ButtonFace());
  face.setColor(QPalette::WindowText, ButtonText());
  window->setPalette(face);
  // Without autofill the widget would not paint its Window colour behind its children, and the new
  // face would not show.
  window->setAutoFillBackground(true);
}

}  // namespace daradazev
