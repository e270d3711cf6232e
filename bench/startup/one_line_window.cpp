// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the game's start-up and memory are held to most closely: a Qt
// Widgets window of the game's size that shows one line of text, so the
// fonts are loaded and one text drawn, as the game must at the least.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("Daradazev"));
  window.setWindowTitle(QStringLiteral("One line"));
  window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  window.resize(660, 662);
  window.show();
  return QApplication::exec();
}
