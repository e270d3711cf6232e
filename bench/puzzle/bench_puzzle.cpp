// SPDX-License-Identifier: GPL-3.0-or-later
// Times the start-up load of both puzzle files, the scramble of a whole
// table and one whole save of progress. Prints the median of many runs.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/progress.h"
#include "puzzle/puzzle_tables.h"

using namespace daradazev;
using Clock = std::chrono::steady_clock;

namespace {

double MedianMicroseconds(int runs, const std::function<void()>& work) {
  work();  // warm caches once
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[static_cast<std::size_t>(runs / 2)];
}

// Full-size files of the real shape: 10-byte daily lines, long bonus lines.
void WriteFile(const std::string& path, int lines, int width) {
  std::ofstream out(path, std::ios::binary);
  for (int k = 1; k <= lines; ++k) {
    std::string plain(static_cast<std::size_t>(width), static_cast<char>('A' + k % 26));
    out << EnDeCrypt(plain) << "\r\n";
  }
}

}  // namespace

int main() {
  char pattern[] = "/tmp/daradazev-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  WriteFile(dir + "/" + DailyFileName, DailyLineCount, 10);
  WriteFile(dir + "/" + BonusFileName, BonusLineCount, 60);

  PuzzleTables tables;
  const double load = MedianMicroseconds(501, [&] { LoadPuzzles(tables, dir); });
  const int lines = DailyLineCount + BonusLineCount;
  std::printf("LoadPuzzles (%d lines, CR LF): %.1f us median, %.1f ns per line\n", lines, load,
              load * 1000.0 / lines);

  std::size_t sink = 0;
  const double dailyCrypt = MedianMicroseconds(1001, [&] {
    for (int k = 1; k <= DailyLineCount; ++k) sink += EnDeCrypt(tables.Daily(k).view()).size();
  });
  const double bonusCrypt = MedianMicroseconds(1001, [&] {
    for (int k = 1; k <= BonusLineCount; ++k) sink += EnDeCrypt(tables.Bonus(k).view()).size();
  });
  std::printf("EnDeCrypt of all %d daily lines: %.1f us median\n", DailyLineCount, dailyCrypt);
  std::printf("EnDeCrypt of all %d bonus lines: %.1f us median\n", BonusLineCount, bonusCrypt);

  const std::string ini = dir + "/daradazev.ini";
  Progress progress{1, 1, 133};
  const double save = MedianMicroseconds(101, [&] { SaveProgress(ini, progress); });
  const double loadProgress = MedianMicroseconds(1001, [&] { progress = LoadProgress(ini); });
  std::printf("SaveProgress (write, fsync, rename, fsync folder): %.1f us median\n", save);
  std::printf("LoadProgress: %.1f us median\n", loadProgress);

  // A progress file is read up to ProfileFileSizeLimit; the start-up's
  // worst case is a file of that size with the section at its very end.
  // One that is bigger is refused after reading that much.
  for (const std::size_t size : {ProfileFileSizeLimit, ProfileFileSizeLimit * 25}) {
    const std::string big = dir + "/big.ini";
    {
      std::ofstream out(big, std::ios::binary);
      const std::string section = "[Config]\nScrangle=81\nBonus=31\nOverall=4250\n";
      const std::string line(63, ';');
      std::size_t left = size - section.size();
      for (; left >= 64; left -= 64) out << line << '\n';
      out << std::string(left, ';') << section;
    }
    int error = 0;
    const double time = MedianMicroseconds(21, [&] { error = ReadProgress(big).error; });
    std::printf("ReadProgress of a %zu MiB file, section at the end: %.1f ms median (%s)\n", size >> 20,
                time / 1000.0, error == 0 ? "read" : "refused as too big");
  }

  std::filesystem::remove_all(dir);
  return sink == 0 ? 1 : 0;
}
