// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QScreen>
#include <QWidget>

#include "platform/services/child_environment.h"
#include "platform/services/frame_extents.h"

namespace daradazev {

namespace {

// Where the window manager does not tell its frame before a window is up
// (Wayland, twm): about a title bar's worth, in Qt's pixels.
constexpr QMargins kGuessedFrame(4, 32, 4, 4);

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

void ScaleGameToDesktop(int argc, char** argv, QSize window) {
  // Qt's X11 and Wayland plugins take the launcher's token out of the
  // environment; the application that shows the game needs it too.
  const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
  const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
  const QByteArray ownFactor = qgetenv("QT_SCALE_FACTOR");
  bool ok = false;
  double playerFactor = ownFactor.toDouble(&ok);
  if (!ok || playerFactor <= 0) playerFactor = 1.0;

  double scale = 1.0, chosen = 1.0;
  {
    // Qt takes its own arguments out of argv: the probe works on a copy.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    QApplication probe(count, copy.data());
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    scale = screen->devicePixelRatio();
    Reading() = ReadDesktopReading();
    ScaleInputs in;
    in.screenScale = scale;
    in.fontPoints = QGuiApplication::font().pointSizeF();
    // On X11 GNOME's Large Text is in Xft.dpi already, so in the screen's scale.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) in.textScaling = Reading().textScaling;
    const QRect area = screen->availableGeometry();
    in.available = QSize(qRound(area.width() * scale), qRound(area.height() * scale));
    QWidget standIn(nullptr, Qt::Window);
    standIn.resize(window);
    const QMargins frame = ExpectedFrameExtents(&standIn).value_or(kGuessedFrame);
    in.frame = QMargins(qRound(frame.left() * scale), qRound(frame.top() * scale),
                        qRound(frame.right() * scale), qRound(frame.bottom() * scale));
    in.window = window;
    chosen = ChooseGameScale(in);
  }
  if (!startupId.isEmpty()) qputenv("DESKTOP_STARTUP_ID", startupId);
  if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken);
  if (std::abs(chosen - scale) < 0.005) return;
  const QByteArray factor = QByteArray::number(playerFactor * chosen / scale, 'g', 6);
  SetForThisProgramOnly("QT_SCALE_FACTOR", factor.constData());
}

const DesktopReading& DesktopReadingAtStart() { return Reading(); }

}  // namespace daradazev
