// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/entry.h"
#include "windows/main_form.h"

int main(int argc, char** argv) {
  return daradazev::RunGame(
      argc, argv, [] { return new daradazev::TForm1; }, daradazev::TForm1::ClientSize);
}
