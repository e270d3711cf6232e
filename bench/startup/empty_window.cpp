// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up, memory and idle figures: the least a Qt
// Widgets program of the game's window size costs on this machine.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Empty"));
  window.resize(660, 662);
  window.show();
  return QApplication::exec();
}
