// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/screen_fit.h"

#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>

#include "pack/content_rules.h"
#include "platform/controls/fonts.h"
#include "platform/controls/panel.h"

namespace daradazev::pack {

namespace {

// The puzzle elements' sizes on the main window and in the answer dialogs.
constexpr int WordPanelWidth = 185;       // Panel3 to Panel6, the word dialogs' Panel1
constexpr int BonusPanelWidth = 297;      // Panel7
constexpr int BonusDialogPanelWidth = 273;  // the bonus dialog's Panel1
constexpr int WindowClientWidth = 660;
constexpr int ClueLeft = 184;  // Label14 grows to the right from here

class QtScreenFit : public ScreenFit {
 public:
  QtScreenFit() : font_(ArialFont(16, true)), metrics_(font_) {}
  int Width(std::string_view latin1) const override {
    return metrics_.horizontalAdvance(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
  }
  QString Family() const { return QFontInfo(font_).family(); }

 private:
  QFont font_;
  QFontMetrics metrics_;
};

std::unique_ptr<QGuiApplication> StartOffscreen() {
  // Measuring needs fonts, not a screen: never wait for or talk to a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own remarks (no runtime folder and the like) are no concern of a
  // pack author; the tool says what matters itself.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "daradazev-pack";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

struct ApplicationHolder {
  std::unique_ptr<QGuiApplication> app;
};

// The application object fonts need, when the tool has none of its own. As
// the first base it is made before the font and ends after it.
class OwnApplication : private ApplicationHolder, public QtScreenFit {
 public:
  OwnApplication() : ApplicationHolder{StartOffscreen()} {}
};

}  // namespace

std::unique_ptr<ScreenFit> ScreenFit::Open(std::string& note) {
  std::unique_ptr<QtScreenFit> fit;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    fit = std::make_unique<QtScreenFit>();
  } else if (QCoreApplication::instance()) {
    note = "widths not measured: no font support in this process";
    return nullptr;
  } else {
    fit = std::make_unique<OwnApplication>();
  }
  const QString family = fit->Family();
  if (family != QStringLiteral("Liberation Sans") && family != QStringLiteral("Arial")) {
    note = "the game's font (Liberation Sans, package fonts-liberation) is not installed; widths were measured in " +
           family.toStdString();
  }
  return fit;
}

int WordPanelRoom() { return WordPanelWidth - 2 * TPanel::FrameWidth; }
int BonusPanelRoom() { return std::min(BonusPanelWidth, BonusDialogPanelWidth) - 2 * TPanel::FrameWidth; }
int ClueRoom() { return WindowClientWidth - ClueLeft; }

Problems CheckScreenFit(const ScreenFit& fit, const std::vector<std::string>& daily, int dailyRounds,
                        const PlaceOf& dailyPlace, const std::vector<std::string>& bonus, int bonusRounds,
                        const PlaceOf& bonusPlace) {
  Problems problems;
  auto warn = [&problems](const Place& place, std::string message) {
    problems.push_back({place.file, place.line, std::move(message), Severity::Warning});
  };
  const std::size_t dailyChecked = std::min(daily.size(), static_cast<std::size_t>(dailyRounds) * DailyLinesPerRound);
  for (std::size_t s = 0; s + 1 < dailyChecked; s += 2) {
    // A scramble is shown first, its answer in its place once solved.
    const int width = std::max(fit.Width(daily[s]), fit.Width(daily[s + 1]));
    if (width <= WordPanelRoom()) continue;
    const int panel = 3 + static_cast<int>(s / 2 % 4);
    warn(dailyPlace(s + 1), "answer " + Quoted(daily[s + 1]) + " is " + std::to_string(width) +
                                " pixels wide on screen; Panel" + std::to_string(panel) + " shows " +
                                std::to_string(WordPanelRoom()) + " and cuts off the rest");
  }
  const std::size_t bonusChecked = std::min(bonus.size(), static_cast<std::size_t>(bonusRounds) * BonusLinesPerRound);
  for (std::size_t s = 0; s + 2 < bonusChecked; s += 3) {
    const int letters = std::max(fit.Width(bonus[s]), fit.Width(bonus[s + 2]));
    if (letters > BonusPanelRoom()) {
      warn(bonusPlace(s + 2), "bonus letters of " + Quoted(bonus[s + 2]) + " are " + std::to_string(letters) +
                                  " pixels wide on screen; Panel7 and the bonus dialog show " +
                                  std::to_string(BonusPanelRoom()) + " and cut off the rest");
    }
    const int clue = fit.Width(bonus[s + 1]);
    if (clue > ClueRoom()) {
      warn(bonusPlace(s + 1), "clue phrase is " + std::to_string(clue) + " pixels wide on screen; " +
                                  std::to_string(ClueRoom()) + " fit between its label's start and the window's edge");
    }
  }
  return problems;
}

}  // namespace daradazev::pack
