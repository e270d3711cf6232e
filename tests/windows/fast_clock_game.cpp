// SPDX-License-Identifier: GPL-3.0-or-later
// The game with a faster clock, for the screen reader's test of what is
// heard as the time runs out: the same program in every other way. The
// game itself never changes its clock's period.
//
// usage: fast_clock_game <milliseconds per tick> [<seconds left> <milliseconds per tick>]
//
// With the second pair, the clock ticks at the second period once no more
// than that many seconds are left: the test hurries through the minutes
// where nothing is said and slows down for the warnings, which a listener
// needs time to hear.
#include <cstdlib>
#include <string>

#include <QObject>

#include "platform/services/threaded_timer.h"
#include "rules/game.h"
#include "shell/entry.h"
#include "windows/main_form.h"

namespace {

int Period(const char* text) {
  const int period = std::atoi(text);
  return period < 10 ? 10 : period;
}

}  // namespace

int main(int argc, char** argv) {
  int period = daradazev::TThreadedTimer::DefaultInterval;
  if (argc > 1) period = Period(argv[1]);
  int slowFrom = -1;
  int slowPeriod = period;
  if (argc > 3) {
    slowFrom = std::atoi(argv[2]);
    slowPeriod = Period(argv[3]);
  }
  return daradazev::RunGame(argc, argv, [period, slowFrom, slowPeriod] {
    auto* form = new daradazev::TForm1;
    form->ThreadedTimer1->setInterval(period);
    if (slowFrom >= 0) {
      // Each tick sets the period of the next one.
      QObject::connect(form->ThreadedTimer1, &daradazev::TThreadedTimer::timer, form,
                       [form, period, slowFrom, slowPeriod] {
                         const daradazev::GameState& state = form->game().State();
                         const int left = state.MinutesLeft * 60 + state.SecondsLeft;
                         form->ThreadedTimer1->setInterval(left <= slowFrom ? slowPeriod : period);
                       });
    }
    return form;
  });
}
