// SPDX-License-Identifier: GPL-3.0-or-later
// The game with a faster clock, for the screen reader's test of what is
// heard as the time runs out: the same program in every other way. The
// game itself never changes its clock's period.
//
// usage: fast_clock_game <milliseconds per tick>
#include <cstdlib>
#include <string>

#include "platform/services/threaded_timer.h"
#include "shell/entry.h"
#include "windows/main_form.h"

int main(int argc, char** argv) {
  int period = daradazev::TThreadedTimer::DefaultInterval;
  if (argc > 1) period = std::atoi(argv[1]);
  if (period < 10) period = 10;
  return daradazev::RunGame(argc, argv, [period] {
    auto* form = new daradazev::TForm1;
    form->ThreadedTimer1->setInterval(period);
    return form;
  });
}
