// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QWidget>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "puzzle/progress.h"

namespace daradazev {
class TForm1;
class AnswerDialog;
}
class QMessageBox;

namespace daradazev::testing {

// Plays the game at random through its real widgets: Start, the panels,
// right, wrong, empty and overlong answers, Cancel, Esc, close boxes, Yes
// and No, Exit, and waits long enough for time-outs to come over open
// dialogs. It keeps its own account of what the rules must have done and
// compares it with the window before every action. When a game ends it
// checks the progress file and opens a fresh main window.
class RandomPlayer : public QObject {
  Q_OBJECT

 public:
  // `progressFile` is where the main window keeps progress; the working
  // directory holds whatever puzzle files the test wants played.
  RandomPlayer(quint32 seed, QString progressFile);
  ~RandomPlayer() override;

  // Plays `actions` actions with the clock ticking every `tickMs`, then
  // ends the game with Exit. Returns the first broken rule, or an empty text.
  QString Play(int actions, int tickMs);

  int gamesPlayed() const { return games_; }
  int timeOuts() const { return timeOuts_; }
  int answers() const { return answers_; }
  // How often the window's picture was compared with what it draws.
  int screenLooks() const { return screenLooks_; }
  // The boxes the last main window showed while it was being created.
  const QStringList& creationBoxes() const { return creationBoxes_; }

 private:
  struct Model {
    std::int32_t round = 0;
    std::int32_t overall = 0;
    QString label3 = QStringLiteral("00");
    std::array<int, 4> solved{};
    std::array<bool, 4> panelEnabled{};
    bool startEnabled = true;
  };
  enum class Ending { None, Saved, NothingSaved };

  void OpenForm();
  void CloseFormAndCheck();
  void Step();
  void Next(int milliseconds);
  void Fail(const QString& what);
  QString Broken() const;

  void ActOnMainWindow();
  void ActOnWordDialog(AnswerDialog* dialog, int slot);
  void ActOnBonusDialog(AnswerDialog* dialog);
  void ActOnBox(QMessageBox* box);
  void TypeAndPressOk(AnswerDialog* dialog, const QString& text, bool bonus, int slot);
  QString RandomText(int minLength, int maxLength);
  void ResetExpected();
  void ExpectSave(bool stepBack);

  QRandomGenerator random_;
  const quint32 seed_;
  const QString progressFile_;
  int tickMs_ = 1;
  std::unique_ptr<TForm1> form_;
  Model model_;
  void Answering(QWidget* window);
  bool Pending() const;
  QPointer<QWidget> answered_;  // closed or answered, its loop not yet unwound
  QList<QPointer<QWidget>> openAtAnswer_;
  QList<QPointer<QWidget>> unwinding_;  // answered windows whose loops may not have returned yet
  Ending ending_ = Ending::None;
  Progress expectedSave_;
  QByteArray fileAtStart_;
  int actionsLeft_ = 0;
  bool windingDown_ = false;
  QString failure_;
  int games_ = 0;
  int timeOuts_ = 0;
  int answers_ = 0;
  int screenLooks_ = 0;
  QString lastAction_;
  QStringList creationBoxes_;
};

}  // namespace daradazev::testing
