// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real main window, presses Exit and prints every box that came
// up ("ErrorBox: ...") and whether the window is still "open" afterwards.
// The faults test runs it under conditions it cannot set up in its own
// process, such as a file-size limit.
#include <QApplication>
#include <QTest>

#include <cstdio>

#include "game_fixture.h"
#include "platform/controls/bit_btn.h"
#include "windows/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  daradazev::testing::BoxCatcher boxes;
  daradazev::TForm1 form;
  form.show();
  QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  for (const QString& box : boxes.seen) std::printf("%s\n", qPrintable(box));
  std::printf("%s\n", form.closing() ? "closed" : "open");
  return 0;
}
