// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_scale.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMessageLogContext>
#include <QScreen>

#include "platform/services/child_environment.h"
#include "platform/x11/frame_extents.h"

namespace daradazev {

namespace {

// Where the window manager does not tell its frame before a window is up
// (Wayland, twm): about a title bar's worth, in Qt's pixels.
constexpr QMargins kGuessedFrame(4, 32, 4, 4);
// How long the game waits for its look at the desktop (the window manager
// and the settings portal are each asked within bounds of their own).
constexpr int kLookBoundMs = 5000;

DesktopReading& Reading() {
  static DesktopReading reading;
  return reading;
}

double FloorToHundredth(double value) { return std::floor(value * 100.0 + 1e-9) / 100.0; }

}  // namespace

double ChooseGameScale(const ScaleInputs& in) {
  double growth = 1.0;
  if (in.fontPoints > kUsualFontPoints) growth = in.fontPoints / kUsualFontPoints;
  if (in.textScaling && *in.textScaling > growth) growth = *in.textScaling;
  // Eighths keep the game's one-pixel lines even.
  growth = std::round(growth * 8.0) / 8.0;
  const double wanted = in.screenScale * std::max(1.0, growth);
  if (in.window.isEmpty() || in.available.isEmpty()) return wanted;
  const double roomX = in.available.width() - in.frame.left() - in.frame.right();
  const double roomY = in.available.height() - in.frame.top() - in.frame.bottom();
  const double fits = FloorToHundredth(std::min(roomX / in.window.width(), roomY / in.window.height()));
  const double floor = std::min(in.screenScale, 1.0);
  return std::max(std::min(wanted, fits), floor);
}

namespace {

// What the look at the desktop found, as one line of text between the two
// processes: the screen's scale, the chosen one, and the desktop's wishes
// (-1 where not known).
struct Finding {
  double screenScale = 1.0;
  double chosen = 1.0;
  double textScaling = -1;
  int highContrast = -1;
};

// Runs in a child process of its own: a Qt application, once ended, leaves
// Qt's accessibility unset for the next one in the same process, so the
// game's own is never the second.
Finding LookAtTheDesktop(int argc, char** argv, QSize window) {
  Finding found;
  QGuiApplication probe(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return found;
  found.screenScale = screen->devicePixelRatio();
  const DesktopReading reading = ReadDesktopReading();
  if (reading.textScaling) found.textScaling = *reading.textScaling;
  if (reading.highContrast) found.highContrast = *reading.highContrast ? 1 : 0;
  ScaleInputs in;
  in.screenScale = found.screenScale;
  in.fontPoints = QGuiApplication::font().pointSizeF();
  // On X11 GNOME's Large Text is in Xft.dpi already, so in the screen's scale.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) in.textScaling = reading.textScaling;
  const QRect area = screen->availableGeometry();
  const double scale = found.screenScale;
  in.available = QSize(qRound(area.width() * scale), qRound(area.height() * scale));
  const QMargins frame = ExpectedFrameExtents(false, window, screen).value_or(kGuessedFrame);
  in.frame = QMargins(qRound(frame.left() * scale), qRound(frame.top() * scale), qRound(frame.right() * scale),
                      qRound(frame.bottom() * scale));
  in.window = window;
  found.chosen = ChooseGameScale(in);
  return found;
}

// The child's finding, or nothing when it gave none within the bound.
std::optional<Finding> LookInAChild(int argc, char** argv, QSize window) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(channel[0]);
    // The look is the game's own business: whatever Qt has to say about the
    // display is said once, by the game's own start, not twice. A display
    // Qt cannot use ends the look without a finding.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) _exit(1);
    });
    // Qt takes its own arguments out of argv: the child works on a copy.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    const Finding found = LookAtTheDesktop(argc, copy.data(), window);
    const QByteArray line = QByteArray::number(found.screenScale, 'g', 9) + ' ' +
                            QByteArray::number(found.chosen, 'g', 9) + ' ' +
                            QByteArray::number(found.textScaling, 'g', 9) + ' ' +
                            QByteArray::number(found.highContrast) + '\n';
    const ssize_t written = write(channel[1], line.constData(), size_t(line.size()));
    _exit(written == line.size() ? 0 : 1);
  }
  close(channel[1]);
  QByteArray line;
  pollfd reader{channel[0], POLLIN, 0};
  char buffer[128];
  while (line.size() < 256 && poll(&reader, 1, kLookBoundMs) > 0) {
    const ssize_t got = read(channel[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, got);
  }
  close(channel[0]);
  // A child that hangs (a display that stopped answering) is not waited for.
  if (waitpid(child, nullptr, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  const QList<QByteArray> fields = line.trimmed().split(' ');
  if (fields.size() != 4) return std::nullopt;
  Finding found;
  bool ok[4] = {};
  found.screenScale = fields[0].toDouble(&ok[0]);
  found.chosen = fields[1].toDouble(&ok[1]);
  found.textScaling = fields[2].toDouble(&ok[2]);
  found.highContrast = fields[3].toInt(&ok[3]);
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || found.screenScale <= 0 || found.chosen <= 0) return std::nullopt;
  return found;
}

}  // namespace

void ScaleGameToDesktop(int argc, char** argv, QSize window) {
  const std::optional<Finding> found = LookInAChild(argc, argv, window);
  if (!found) return;
  if (found->textScaling > 0) Reading().textScaling = found->textScaling;
  if (found->highContrast >= 0) Reading().highContrast = found->highContrast == 1;
  if (std::abs(found->chosen - found->screenScale) < 0.005) return;
  // A QT_SCALE_FACTOR of the player's own is in the screen's scale already.
  bool ok = false;
  double playerFactor = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
  if (!ok || playerFactor <= 0) playerFactor = 1.0;
  const QByteArray factor = QByteArray::number(playerFactor * found->chosen / found->screenScale, 'g', 6);
  SetForThisProgramOnly("QT_SCALE_FACTOR", factor.constData());
}

const DesktopReading& DesktopReadingAtStart() { return Reading(); }

}  // namespace daradazev
