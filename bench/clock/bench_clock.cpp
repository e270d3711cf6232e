// SPDX-License-Identifier: GPL-3.0-or-later
// Times the clock as a round feels it: the main window is built as at
// start-up, Start is pressed, and each of the next ticks is stamped as it
// reaches the window. The period the player gets is the timer's 1000 ms
// plus whatever the tick handling and its delivery add, since a new wait
// begins only after the handler returns.
//
// Run it in the folder that holds the puzzle files, with XDG_CONFIG_HOME
// pointing at a scratch folder.

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/services/threaded_timer.h"
#include "puzzle/puzzle_tables.h"
#include "windows/main_form.h"

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double Mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return v.empty() ? 0.0 : sum / double(v.size());
}

// The floor: a bare single-shot timer of the same kind, restarted from its
// own timeout with nothing to do, on a thread of its own in this process,
// so it meets the same machine at the same moments. What the game's period
// has beyond it is what the tick handling adds.
class BareTimer : public QObject {
 public:
  // Runs on the floor's thread, which then owns the timer.
  void Start() {
    wait_ = new QTimer(this);
    wait_->setSingleShot(true);
    wait_->setTimerType(Qt::PreciseTimer);
    QObject::connect(wait_, &QTimer::timeout, this, [this] {
      const auto now = Clock::now();
      periods.push_back(Ms(now - armed_));
      armed_ = now;
      wait_->start(1000);
    });
    armed_ = Clock::now();
    wait_->start(1000);
  }
  std::vector<double> periods;  // read only after the thread has ended

 private:
  QTimer* wait_ = nullptr;
  Clock::time_point armed_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  for (const char* file : {daradazev::DailyFileName, daradazev::BonusFileName}) {
    if (!std::filesystem::exists(file)) {
      std::fprintf(stderr, "bench_clock: %s is not in the current folder\n", file);
      return 2;
    }
  }

  daradazev::TForm1 form;
  form.show();

  QThread floorThread;
  auto* bare = new BareTimer;
  bare->moveToThread(&floorThread);
  QObject::connect(&floorThread, &QThread::finished, bare, &QObject::deleteLater);
  floorThread.start();
  QMetaObject::invokeMethod(bare, [bare] { bare->Start(); });

  daradazev::TThreadedTimer* timer = form.ThreadedTimer1;
  const auto clockTick = timer->OnTimer;
  Clock::time_point started;
  std::vector<Clock::time_point> arrived;
  std::vector<double> handlerMs;
  timer->OnTimer = [&] {
    const auto at = Clock::now();
    arrived.push_back(at);
    clockTick();
    handlerMs.push_back(Ms(Clock::now() - at));
    if (int(arrived.size()) == ticks) {
      timer->setEnabled(false);
      QCoreApplication::quit();
    }
  };
  // Once the window is up and painted, as a player would press Start.
  QTimer::singleShot(500, &form, [&] {
    started = Clock::now();
    form.dsButton1Click();
    if (!timer->enabled()) {
      std::fprintf(stderr, "bench_clock: Start did not start the clock\n");
      QCoreApplication::exit(1);
    }
  });
  const int result = QApplication::exec();
  std::vector<double> floorPeriods;
  QMetaObject::invokeMethod(bare, [&] { floorPeriods = bare->periods; }, Qt::BlockingQueuedConnection);
  floorThread.quit();
  floorThread.wait();
  if (result != 0) return 1;

  std::vector<double> periods;
  Clock::time_point previous = started;
  for (const auto& at : arrived) {
    periods.push_back(Ms(at - previous));
    previous = at;
  }
  const double mean = Mean(periods);
  const double floorMean = Mean(floorPeriods);
  std::printf("Clock, %d ticks from Start through the main window: mean period %.3f ms "
              "(median %.3f, min %.3f, max %.3f); tick handling mean %.3f ms, max %.3f ms; "
              "target |mean - 1000| <= 2 ms: %s\n",
              ticks, mean, Median(periods), *std::min_element(periods.begin(), periods.end()),
              *std::max_element(periods.begin(), periods.end()), Mean(handlerMs),
              *std::max_element(handlerMs.begin(), handlerMs.end()),
              std::fabs(mean - 1000.0) <= 2.0 ? "MET" : "MISSED");
  if (!floorPeriods.empty()) {
    std::printf("  bare 1000 ms timer beside it (%zu periods): mean %.3f ms, median %.3f; "
                "the game's tick adds %.3f ms a period over it\n",
                floorPeriods.size(), floorMean, Median(floorPeriods), mean - floorMean);
  }
  std::printf("  clock reads %s:%s after %d ticks\n", form.Caption("Label15").c_str(),
              form.Caption("Label16").c_str(), ticks);
  return 0;
}
