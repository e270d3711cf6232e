// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/high_contrast.h"

#include <QApplication>

namespace daradazev {

namespace {

// Whether the high-contrast palette and style sheet are installed; UseHighContrast keeps it in
// step, so a repeated call changes nothing.
bool on = false;
// The desktop's palette, given back when the look is turned off.
QPalette desktopPalette;

// Style sheets take colours as #rrggbb text, so any alpha is dropped.
QString Css(const QColor& color) { return color.name(QColor::HexRgb); }

}  // namespace

QPalette HighContrastPalette() {
  using namespace high_contrast;
  // The window-text and window constructor gives a base; each group is then set outright, so only
  // the Disabled group's text differs.
  QPalette p(Text, Background);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor text = group == QPalette::Disabled ? DisabledText : Text;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                      QPalette::ToolTipBase}) {
      p.setColor(group, role, Background);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
                      QPalette::ToolTipText, QPalette::PlaceholderText}) {
      p.setColor(group, role, text);
    }
    p.setColor(group, QPalette::Light, Edge);
    p.setColor(group, QPalette::Midlight, Edge);
    p.setColor(group, QPalette::Dark, EdgeShadow);
    p.setColor(group, QPalette::Mid, EdgeShadow);
    p.setColor(group, QPalette::Shadow, EdgeShadow);
    p.setColor(group, QPalette::Highlight, Selection);
    p.setColor(group, QPalette::HighlightedText, SelectedText);
    // Links take the focus colour, the same one the style sheet uses for the keyboard's ring.
    p.setColor(group, QPalette::Link, Focus);
    p.setColor(group, QPalette::LinkVisited, Focus);
  }
  return p;
}

// The placeholders %1 to %5 follow the order of the arg call at the end; %5 greys both the text
// and the border of a disabled button.
QString HighContrastStyleSheet() {
  using namespace high_contrast;
  // A light line around every control that takes input, and a 2-pixel ring
  // in the focus colour on the one that has the keys.
  return QStringLiteral(
             "QPushButton, QLineEdit, QPlainTextEdit, QTextEdit, QListView, QTabWidget::pane {"
             " background-color: %1; color: %2; border: 1px solid %3; }"
             "QPushButton { padding: 1px; }"
             "QPushButton:focus, QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QListView:focus {"
             " border: 2px solid %4; }"
             "QPushButton:disabled { color: %5; border-color: %5; }"
             "QTabBar::tab { background-color: %1; color: %2; border: 1px solid %3; padding: 3px 8px; }"
             "QTabBar::tab:selected { border-color: %4; }"
             "QToolTip { background-color: %1; color: %2; border: 1px solid %3; }")
      .arg(Css(Background), Css(Text), Css(Edge), Css(Focus), Css(DisabledText));
}

void UseHighContrast(bool wanted) {
  // Returning early matters: switching on twice would otherwise save the high-contrast palette as
  // the desktop's and never give the real one back.
  if (wanted == on) return;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // With no QApplication (none yet, or a core-only one) nothing changes and `on` keeps its old
  // value, so a later call can still switch.
  if (app == nullptr) return;
  on = wanted;
  if (on) {
    desktopPalette = QApplication::palette();
    QApplication::setPalette(HighContrastPalette());
    app->setStyleSheet(HighContrastStyleSheet());
  } else {
    // Undoes the two steps of switching on in reverse order: the style sheet goes first, then the
    // saved desktop palette comes back.
    app->setStyleSheet(QString());
    QApplication::setPalette(desktopPalette);
  }
}

bool HighContrastOn() { return on; }

}  // namespace daradazev
