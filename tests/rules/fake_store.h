// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "puzzle/progress.h"

namespace daradazev::test {

// A progress file in memory. Like the real one it stores the start lines
// that follow the ones handed over; it can be made to fail.
class FakeStore : public ProgressStore {
 public:
  Progress Load() override { return file; }

  void Save(const Progress& current) override {
    attempts.push_back(current);
    if (failures > 0) {
      --failures;
      throw ProgressError();
    }
    const StartLines next =
        AdvanceStartLines(current.DailyStart, current.BonusStart);
    file = Progress{next.Daily, next.Bonus, current.OverallScore};
    ++saves;
  }

  Progress file;                   // what the file holds
  std::vector<Progress> attempts;  // every Save, failed ones included
  int saves = 0;                   // successful ones
  int failures = 0;                // how many of the coming saves fail
};

}  // namespace daradazev::test
