// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a desktop program from the outside, as a player meets it, so the
// real game binary is measured unchanged: it takes no arguments and no
// settings that a bench could use.
//
//   start-up  from fork/exec to the first drawing into its top-level window,
//             seen through the X Damage extension (the server reports the
//             first pixels the program puts into the window);
//   memory    peak resident memory (VmHWM) half a second after that paint;
//   idle      wake-ups (voluntary context switches of every thread) and CPU
//             time over a quiet stretch, then again after a click (XTest)
//             at a given point of the window, such as the game's Start.
//
// Every program is run the same number of times, interleaved, and each
// figure is the median of its runs, so a busy machine skews both sides alike.
// Run it on a private X server (xvfb-run): it moves the pointer.

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// ---- /proc -------------------------------------------------------------

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

long long StatusField(const std::string& status, const char* key) {
  const std::size_t at = status.find(key);
  if (at == std::string::npos) return -1;
  return std::atoll(status.c_str() + at + std::strlen(key));
}

struct TaskSample {
  std::string name;
  long long wakeups = 0;   // voluntary context switches: each one is a sleep that ended
  long long preempted = 0; // involuntary ones
  long long runNs = 0;     // CPU time, from schedstat
};

struct ProcessSample {
  std::map<int, TaskSample> tasks;
  long long ticks = 0;  // utime + stime of /proc/<pid>/stat
};

ProcessSample Sample(pid_t pid) {
  ProcessSample sample;
  const std::string base = "/proc/" + std::to_string(pid);
  if (DIR* dir = ::opendir((base + "/task").c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const std::string task = base + "/task/" + entry->d_name;
      const std::string status = ReadFile(task + "/status");
      if (status.empty()) continue;
      TaskSample t;
      t.wakeups = StatusField(status, "\nvoluntary_ctxt_switches:");
      t.preempted = StatusField(status, "nonvoluntary_ctxt_switches:");
      t.runNs = std::atoll(ReadFile(task + "/schedstat").c_str());
      t.name = ReadFile(task + "/comm");
      if (!t.name.empty() && t.name.back() == '\n') t.name.pop_back();
      sample.tasks[std::atoi(entry->d_name)] = t;
    }
    ::closedir(dir);
  }
  // Fields 14 and 15, counted after the command name's closing parenthesis.
  const std::string stat = ReadFile(base + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) sample.ticks += std::atoll(field.c_str());
    }
  }
  return sample;
}

struct Activity {
  long long wakeups = 0;
  long long mainWakeups = 0;
  double cpuMs = 0.0;
  long long ticks = 0;
  std::string byThread;  // "name(tid)=n" for each thread that woke
};

Activity Difference(pid_t pid, const ProcessSample& before, const ProcessSample& after) {
  Activity a;
  a.ticks = after.ticks - before.ticks;
  for (const auto& [tid, t] : after.tasks) {
    const auto old = before.tasks.find(tid);
    const TaskSample zero;
    const TaskSample& b = old == before.tasks.end() ? zero : old->second;
    const long long woke = t.wakeups - b.wakeups;
    a.wakeups += woke;
    if (tid == pid) a.mainWakeups = woke;
    a.cpuMs += double(t.runNs - b.runNs) / 1e6;
    if (woke > 0) a.byThread += " " + t.name + "(" + std::to_string(tid) + ")=" + std::to_string(woke);
  }
  return a;
}

long long PeakResidentKiB(pid_t pid) {
  return StatusField(ReadFile("/proc/" + std::to_string(pid) + "/status"), "VmHWM:");
}

// ---- X -----------------------------------------------------------------

class Display {
 public:
  Display() {
    int screenNumber = 0;
    c_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c_)) {
      std::fprintf(stderr, "bench_startup: cannot open the X display\n");
      std::exit(2);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
    width_ = it.data->width_in_pixels;
    height_ = it.data->height_in_pixels;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
      std::fprintf(stderr, "bench_startup: the X server has no Damage extension\n");
      std::exit(2);
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    free(xcb_test_get_version_reply(c_, xcb_test_get_version(c_, 2, 1), nullptr));

    const char name[] = "_NET_WM_PID";
    if (auto* reply = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr)) {
      pidAtom_ = reply->atom;
      free(reply);
    }
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
  }
  ~Display() { xcb_disconnect(c_); }

  struct Launch {
    Clock::time_point mapped{};
    Clock::time_point painted{};
    xcb_window_t window = XCB_NONE;
    bool ok = false;
  };

  // Waits for `pid` to map a top-level window and draw into it.
  Launch WaitForFirstPaint(pid_t pid, std::chrono::milliseconds timeout) {
    Launch launch;
    std::map<xcb_window_t, bool> watched;  // top-level windows created, mapped or not
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        const auto now = Clock::now();
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
          auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
          if (e->parent == root_ && !e->override_redirect) {
            // Watched from birth, so no paint can slip in before we look.
            xcb_damage_create(c_, xcb_generate_id(c_), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(c_);
            watched[e->window] = false;
          }
        } else if (type == XCB_MAP_NOTIFY) {
          auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
          auto w = watched.find(e->window);
          if (w != watched.end() && WindowPid(e->window) == pid) {
            w->second = true;
            if (launch.window == XCB_NONE) {
              launch.window = e->window;
              launch.mapped = now;
            }
          }
        } else if (type == damageEvent_) {
          auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
          if (launch.window != XCB_NONE && e->drawable == launch.window) {
            launch.painted = now;
            launch.ok = true;
            free(event);
            return launch;
          }
        }
        free(event);
      }
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "bench_startup: the program ended before it painted a window\n");
        return launch;
      }
      pollfd wait{xcb_get_file_descriptor(c_), POLLIN, 0};
      ::poll(&wait, 1, 5);
    }
    std::fprintf(stderr, "bench_startup: no window painted within %lld ms\n",
                 static_cast<long long>(timeout.count()));
    return launch;
  }

  // The pointer out of every window's way, so no hover or tooltip wakes anyone.
  void ParkPointer() {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, width_ - 1, height_ - 1, 0);
    xcb_flush(c_);
    Sync();
  }

  // A left click at a point of `window`'s client area, the pointer parked after.
  void Click(xcb_window_t window, int x, int y) {
    auto* at = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root_, std::int16_t(x), std::int16_t(y)), nullptr);
    if (at == nullptr) return;
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y, 0);
    free(at);
    xcb_flush(c_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ParkPointer();
  }

  // Drops queued events (damage from later paints) between runs.
  void Drain() {
    Sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) free(event);
  }

 private:
  void Sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  pid_t WindowPid(xcb_window_t window) {
    pid_t pid = -1;
    auto* reply = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (reply != nullptr) {
      if (xcb_get_property_value_length(reply) >= 4) {
        pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
      }
      free(reply);
    }
    return pid;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  int width_ = 0, height_ = 0;
  int damageEvent_ = -1;
  xcb_atom_t pidAtom_ = XCB_NONE;
};

// ---- runs --------------------------------------------------------------

struct Program {
  std::string label;
  std::string path;
  std::vector<double> startupMs, mapMs, peakKiB;
  std::vector<double> idleWakeups, idleCpuMs, idleTicks;
  std::vector<double> runWakeups, runMainWakeups, runCpuMs;
  std::string lastIdleThreads, lastRunThreads;
};

struct Options {
  std::string dir = ".";
  int runs = 11;
  int idleRuns = 3;
  int idleSeconds = 10;
  int clickX = 8 + 103 / 2, clickY = 104 + 21 / 2;  // the middle of Start
};

pid_t Start(const Program& p, const Options& o) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(o.dir.c_str()) != 0) _exit(127);
    ::execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || ended < 0) return;  // gone, or already reaped
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::fprintf(stderr, "bench_startup: pid %d ignored SIGTERM for 5 s; killed\n", int(pid));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

bool MeasureStartup(Display& x, Program& p, const Options& o) {
  x.ParkPointer();
  x.Drain();
  const auto begin = Clock::now();
  const pid_t pid = Start(p, o);
  const Display::Launch launch = x.WaitForFirstPaint(pid, std::chrono::seconds(30));
  if (launch.ok) {
    p.startupMs.push_back(Ms(launch.painted - begin));
    p.mapMs.push_back(Ms(launch.mapped - begin));
    // Whatever the first frames and the settling after them cost.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    p.peakKiB.push_back(double(PeakResidentKiB(pid)));
  }
  Stop(pid);
  return launch.ok;
}

Activity Watch(pid_t pid, int seconds) {
  const ProcessSample before = Sample(pid);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return Difference(pid, before, Sample(pid));
}

bool MeasureIdle(Display& x, Program& p, const Options& o, bool clickStart) {
  x.ParkPointer();
  x.Drain();
  const pid_t pid = Start(p, o);
  const Display::Launch launch = x.WaitForFirstPaint(pid, std::chrono::seconds(30));
  if (launch.ok) {
    // Past the start-up's own first moments: a window looks for its frame
    // for a second and a half after it shows, where no window manager
    // (as on this bare server) answers sooner.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Activity idle = Watch(pid, o.idleSeconds);
    p.idleWakeups.push_back(double(idle.wakeups));
    p.idleCpuMs.push_back(idle.cpuMs);
    p.idleTicks.push_back(double(idle.ticks));
    p.lastIdleThreads = idle.byThread;
    if (clickStart) {
      x.Click(launch.window, o.clickX, o.clickY);
      // Past the click's own repaints and the first tick.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const Activity running = Watch(pid, o.idleSeconds);
      p.runWakeups.push_back(double(running.wakeups));
      p.runMainWakeups.push_back(double(running.mainWakeups));
      p.runCpuMs.push_back(running.cpuMs);
      p.lastRunThreads = running.byThread;
    }
  }
  Stop(pid);
  return launch.ok;
}

const char* Verdict(bool met) { return met ? "MET" : "MISSED"; }

void Usage() {
  std::fprintf(stderr,
               "usage: bench_startup --floor PROGRAM --game PROGRAM [--text-floor PROGRAM]\n"
               "                     [--dir DIR] [--runs N] [--idle-runs N] [--idle-seconds S]\n"
               "                     [--click X,Y]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  Program floor;
  floor.label = "empty Qt window";
  Program game;
  game.label = "game";
  // Optional: a window with one line of text, the closest floor.
  Program text;
  text.label = "one-line window";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage();
      return argv[++i];
    };
    if (arg == "--floor") floor.path = value();
    else if (arg == "--text-floor") text.path = value();
    else if (arg == "--game") game.path = value();
    else if (arg == "--dir") o.dir = value();
    else if (arg == "--runs") o.runs = std::atoi(value().c_str());
    else if (arg == "--idle-runs") o.idleRuns = std::atoi(value().c_str());
    else if (arg == "--idle-seconds") o.idleSeconds = std::atoi(value().c_str());
    else if (arg == "--click") {
      if (std::sscanf(value().c_str(), "%d,%d", &o.clickX, &o.clickY) != 2) Usage();
    } else Usage();
  }
  if (floor.path.empty() || game.path.empty() || o.runs < 1 || o.idleSeconds < 1) Usage();
  // The programs start in --dir, so relative paths must not depend on it.
  for (Program* p : {&floor, &game, &text}) {
    if (p->path.empty()) continue;
    if (char* full = ::realpath(p->path.c_str(), nullptr)) {
      p->path = full;
      std::free(full);
    }
  }

  Display x;
  bool ok = true;
  // One untimed launch each fills the page cache, as on a player's second start.
  const bool withText = !text.path.empty();
  ok = MeasureStartup(x, floor, o) && MeasureStartup(x, game, o) && ok;
  if (withText) ok = MeasureStartup(x, text, o) && ok;
  for (Program* p : {&floor, &game, &text}) {
    p->startupMs.clear(); p->mapMs.clear(); p->peakKiB.clear();
  }
  for (int run = 0; run < o.runs && ok; ++run) {
    ok = MeasureStartup(x, floor, o) && ok;
    ok = MeasureStartup(x, game, o) && ok;
    if (withText) ok = MeasureStartup(x, text, o) && ok;
  }
  for (int run = 0; run < o.idleRuns && ok; ++run) {
    ok = MeasureIdle(x, floor, o, false) && ok;
    ok = MeasureIdle(x, game, o, true) && ok;
  }
  if (!ok) return 1;

  const double floorStart = Median(floor.startupMs), gameStart = Median(game.startupMs);
  const double startRatio = gameStart / floorStart;
  std::printf("Start-up, exec to first paint (median of %d): game %.1f ms, empty window %.1f ms, "
              "ratio %.2f; target <= 1.25: %s\n",
              o.runs, gameStart, floorStart, startRatio, Verdict(startRatio <= 1.25));
  std::printf("  window mapped at: game %.1f ms, empty window %.1f ms; fastest game %.1f ms, "
              "fastest empty %.1f ms\n",
              Median(game.mapMs), Median(floor.mapMs),
              *std::min_element(game.startupMs.begin(), game.startupMs.end()),
              *std::min_element(floor.startupMs.begin(), floor.startupMs.end()));

  const double floorPeak = Median(floor.peakKiB), gamePeak = Median(game.peakKiB);
  const double peakRatio = gamePeak / floorPeak;
  std::printf("Peak resident memory VmHWM (median of %d): game %.1f MiB, empty window %.1f MiB, "
              "ratio %.2f; target <= 1.30: %s\n",
              o.runs, gamePeak / 1024.0, floorPeak / 1024.0, peakRatio, Verdict(peakRatio <= 1.30));

  if (withText) {
    const double textStart = Median(text.startupMs), textPeak = Median(text.peakKiB);
    const double textStartRatio = gameStart / textStart, textPeakRatio = gamePeak / textPeak;
    std::printf("Against a window showing one line of text (median of %d): start-up %.1f ms, ratio %.2f; "
                "peak memory %.1f MiB, ratio %.2f; targets start-up <= 1.25, memory <= 1.10: %s\n",
                o.runs, textStart, textStartRatio, textPeak / 1024.0, textPeakRatio,
                Verdict(textStartRatio <= 1.25 && textPeakRatio <= 1.10));
  }

  if (o.idleRuns < 1) return 0;
  const double idleWake = Median(game.idleWakeups), idleCpu = Median(game.idleCpuMs);
  std::printf("Idle between rounds, clock stopped, %d s (median of %d): game %.0f wake-ups, "
              "%.3f ms CPU, %.0f clock ticks of utime+stime; empty window %.0f wake-ups, %.3f ms CPU; "
              "target 0 wake-ups and < 1 ms: %s\n",
              o.idleSeconds, o.idleRuns, idleWake, idleCpu, Median(game.idleTicks),
              Median(floor.idleWakeups), Median(floor.idleCpuMs),
              Verdict(idleWake == 0 && idleCpu < 1.0));
  if (!game.lastIdleThreads.empty()) std::printf("  threads that woke:%s\n", game.lastIdleThreads.c_str());

  const double perSecond = Median(game.runMainWakeups) / o.idleSeconds;
  const double allPerSecond = Median(game.runWakeups) / o.idleSeconds;
  std::printf("Clock running, %d s after a click on Start (median of %d): UI thread %.2f wake-ups/s, "
              "all threads %.2f/s, %.2f ms CPU/s; target 1 wake-up a second: %s\n",
              o.idleSeconds, o.idleRuns, perSecond, allPerSecond, Median(game.runCpuMs) / o.idleSeconds,
              Verdict(perSecond >= 0.9 && perSecond <= 1.1 && allPerSecond <= 1.1));
  if (!game.lastRunThreads.empty()) std::printf("  threads that woke:%s\n", game.lastRunThreads.c_str());
  return 0;
}
