// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_player.h"

#include <QApplication>

#include <algorithm>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "game_fixture.h"
#include "painted_check.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "platform/services/threaded_timer.h"
#include "puzzle/puzzle_tables.h"
#include "puzzle/text.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/main_form.h"

namespace daradazev::testing {

namespace {

constexpr const char* PlayAgain = "Would you like to play again?";
constexpr const char* TryAgain = "Would you like to try again?";
constexpr const char* TimeOut = "Game Over! Sorry, you ran out of time!";

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// What the game holds as the answer of a slot or of the bonus right now.
std::string WordAnswer(const TForm1& form, int slot) {
  const GameState& state = const_cast<TForm1&>(form).game().State();
  const DailyLine& line = state.Tables.Daily(state.DailyStart + 2 * slot - 1);
  return Trim(EnDeCrypt(line.view())).substr(0, DailyLineCapacity);
}

std::string BonusAnswer(const TForm1& form) {
  const GameState& state = const_cast<TForm1&>(form).game().State();
  const BonusLine& line = state.Tables.Bonus(state.BonusStart + 2);
  return Trim(EnDeCrypt(line.view())).substr(0, BonusLineCapacity);
}

// Every element whose caption the rules set.
QList<QWidget*> CaptionedElements(TForm1& form) {
  return {form.Panel3,  form.Panel4,  form.Panel5,  form.Panel6,  form.Panel7,
          form.Label3,  form.Label6,  form.Label15, form.Label16, form.Label14,
          form.Label18, form.Label19, form.Label20, form.Label21, form.Label5,
          form.dsButton1};
}

}  // namespace

RandomPlayer::RandomPlayer(quint32 seed, QString progressFile)
    : random_(seed), seed_(seed), progressFile_(std::move(progressFile)) {}

RandomPlayer::~RandomPlayer() = default;

void RandomPlayer::Fail(const QString& what) {
  if (failure_.isEmpty()) {
    failure_ = QStringLiteral("%1 (seed %2, game %3, %4 actions left, last action: %5)")
                   .arg(what).arg(seed_).arg(games_).arg(actionsLeft_).arg(lastAction_);
  }
  // The player stops here, perhaps deep in the game's modal loops: closing
  // the main window ends them all, so the test gets control back.
  if (form_ && !form_->closing()) form_->close();
}

void RandomPlayer::OpenForm() {
  fileAtStart_ = ReadFile(progressFile_);
  const Progress stored = LoadProgress(progressFile_.toStdString());
  BoxCatcher boxes;  // a broken puzzle file reports itself during creation
  form_ = std::make_unique<TForm1>();
  form_->ThreadedTimer1->setInterval(tickMs_);
  form_->show();
  creationBoxes_ = boxes.seen;
  ++games_;
  model_ = Model{};
  model_.overall = stored.OverallScore;
  ending_ = Ending::None;
  if (form_->Label6->caption() != QString::number(stored.OverallScore)) {
    Fail(QStringLiteral("Label6 shows %1 at start, the file holds %2")
             .arg(form_->Label6->caption()).arg(stored.OverallScore));
  }
}

void RandomPlayer::CloseFormAndCheck() {
  if (ending_ == Ending::None) {
    Fail(QStringLiteral("the main window closed by itself"));
  } else if (ending_ == Ending::NothingSaved) {
    if (ReadFile(progressFile_) != fileAtStart_) Fail(QStringLiteral("the close box wrote the progress file"));
  } else {
    const Progress saved = LoadProgress(progressFile_.toStdString());
    if (!(saved == expectedSave_)) {
      Fail(QStringLiteral("saved %1/%2/%3, expected %4/%5/%6")
               .arg(saved.DailyStart).arg(saved.BonusStart).arg(saved.OverallScore)
               .arg(expectedSave_.DailyStart).arg(expectedSave_.BonusStart)
               .arg(expectedSave_.OverallScore));
    }
  }
  form_.reset();
}

QString RandomPlayer::Play(int actions, int tickMs) {
  tickMs_ = tickMs;
  actionsLeft_ = actions;
  windingDown_ = false;
  OpenForm();
  Next(0);
  // Everything happens in Step, nested in the game's own modal loops; this
  // level only sees the game again once they have all returned.
  while (failure_.isEmpty()) {
    QTest::qWait(2);
    if (form_ && form_->closing()) {
      CloseFormAndCheck();
      if (windingDown_) break;
      if (failure_.isEmpty()) OpenForm();
    }
  }
  return failure_;
}

QString RandomPlayer::Broken() const {
  TForm1& form = *form_;
  const GameState& state = form.game().State();
  if (state.RoundScore != model_.round) {
    return QStringLiteral("RoundScore %1, scored %2").arg(state.RoundScore).arg(model_.round);
  }
  if (state.OverallScore != model_.overall) {
    return QStringLiteral("OverallScore %1, scored %2").arg(state.OverallScore).arg(model_.overall);
  }
  if (form.Label3->caption() != model_.label3) {
    return QStringLiteral("Label3 shows %1, not %2").arg(form.Label3->caption(), model_.label3);
  }
  if (form.Label6->caption() != QString::number(model_.overall)) {
    return QStringLiteral("Label6 shows %1, not %2").arg(form.Label6->caption()).arg(model_.overall);
  }
  static const QRegularExpression twoDigits(QStringLiteral("^[0-9][0-9]$"));
  if (!twoDigits.match(form.Label15->caption()).hasMatch() ||
      !twoDigits.match(form.Label16->caption()).hasMatch()) {
    return QStringLiteral("the clock reads %1:%2").arg(form.Label15->caption(), form.Label16->caption());
  }
  const std::array<TPanel*, 4> panels{form.Panel3, form.Panel4, form.Panel5, form.Panel6};
  const std::array<TLabel*, 4> results{form.Label18, form.Label19, form.Label20, form.Label21};
  for (int k = 0; k < 4; ++k) {
    const int tag = form.Tag(Latin1(results[k]->objectName()));
    if (tag != model_.solved[k]) {
      return QStringLiteral("slot %1 has flag %2, expected %3").arg(k + 1).arg(tag).arg(model_.solved[k]);
    }
    if (panels[k]->isEnabled() != model_.panelEnabled[k]) {
      return QStringLiteral("Panel%1 is %2").arg(k + 3).arg(panels[k]->isEnabled() ? "enabled" : "disabled");
    }
    // A solved slot whose panel is still shut shows its answer.
    if (model_.solved[k] == 1 && !model_.panelEnabled[k] &&
        Latin1(panels[k]->caption()) != WordAnswer(form, k + 1)) {
      return QStringLiteral("Panel%1 shows %2 for a solved word").arg(k + 3).arg(panels[k]->caption());
    }
  }
  if (form.dsButton1->isEnabled() != model_.startEnabled) {
    return QStringLiteral("Start is %1").arg(form.dsButton1->isEnabled() ? "enabled" : "disabled");
  }
  return {};
}

void RandomPlayer::Answering(QWidget* window) {
  answered_ = window;
  unwinding_.append(window);
  openAtAnswer_.clear();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) openAtAnswer_.append(w);
  }
}

bool RandomPlayer::Pending() const {
  // A window the last action closed is on its way out: the rules act on
  // the answer once its modal loop returns, so the game is not to be looked
  // at or touched before. Windows that came up since (a time-out over it)
  // are the player's to answer meanwhile.
  if (!answered_ || answered_->isVisible()) return false;
  QWidget* top = QApplication::activeModalWidget();
  if (top == nullptr || top == form_.get()) return true;
  for (const QPointer<QWidget>& w : openAtAnswer_) {
    if (w == top) return true;
  }
  return false;
}

void RandomPlayer::Next(int milliseconds) {
  QTimer::singleShot(milliseconds, this, &RandomPlayer::Step);
}

void RandomPlayer::Step() {
  if (!failure_.isEmpty()) return;
  if (!form_ || form_->closing() || Pending()) return Next(1);

  // A tick can slip in between an answer and the return of its modal loop,
  // and a time-out then comes up over the answered box: the game has not yet
  // acted on that answer, so it is looked at again once the loop is gone.
  // Several answers can wait so, one under the other (a play-again Yes, then
  // the time-out's own boxes over it).
  unwinding_.removeIf([](const QPointer<QWidget>& w) { return w.isNull() || w->isVisible(); });
  if (unwinding_.isEmpty()) {
    if (const QString broken = Broken(); !broken.isEmpty()) return Fail(broken);
  }
  // Whatever the rules changed, the window must show it: a caption set but
  // never repainted leaves a blank or stale panel on the screen.
  // (Until the window is first on the screen there is nothing to look at.)
  if (form_->windowHandle() != nullptr && form_->windowHandle()->isExposed()) {
    ++screenLooks_;
    if (const QString unpainted = UnpaintedElement(*form_, CaptionedElements(*form_)); !unpainted.isEmpty()) {
      return Fail(unpainted);
    }
  }

  QWidget* modal = QApplication::activeModalWidget();
  if (modal == form_.get()) modal = nullptr;
  auto* box = qobject_cast<QMessageBox*>(modal);
  auto* dialog = qobject_cast<AnswerDialog*>(modal);

  // Let the clock run now and then: with the main window idle, and while a
  // dialog is open, so that time-outs come over dialogs too. Boxes are
  // answered at once.
  if (actionsLeft_ > 0) {
    --actionsLeft_;
    const bool idle = modal == nullptr ? random_.bounded(100) < 35
                                       : dialog != nullptr && random_.bounded(100) < 15;
    if (idle) {
      lastAction_ = QStringLiteral("wait");
      return Next(random_.bounded(5, modal == nullptr ? 60 : 150) * tickMs_);
    }
  }
  // Scheduled before acting: the action may open a modal loop, inside which
  // the next step then runs.
  Next(0);
  if (box != nullptr) return ActOnBox(box);
  if (dialog != nullptr) {
    const QString name = dialog->objectName();
    if (name == QLatin1String("Form6")) return ActOnBonusDialog(dialog);
    return ActOnWordDialog(dialog, name.mid(4).toInt() - 1);
  }
  if (modal != nullptr) {
    lastAction_ = QStringLiteral("closed %1").arg(modal->objectName());
    Answering(modal);
    modal->close();
    return;
  }
  ActOnMainWindow();
}

void RandomPlayer::ActOnMainWindow() {
  TForm1& form = *form_;
  const int roll = actionsLeft_ == 0 ? 1000 : random_.bounded(1000);
  if (actionsLeft_ == 0 || roll < 6) {
    if (actionsLeft_ == 0) windingDown_ = true;
    lastAction_ = QStringLiteral("Exit");
    ExpectSave(true);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  } else if (roll < 9) {
    lastAction_ = QStringLiteral("close box");
    ending_ = Ending::NothingSaved;
    form.close();
  } else if (roll < 120) {
    lastAction_ = QStringLiteral("Start");
    if (model_.startEnabled) {
      model_.startEnabled = false;
      model_.panelEnabled.fill(true);
    }
    QTest::mouseClick(form.dsButton1, Qt::LeftButton);
  } else if (roll < 500) {
    const int k = random_.bounded(4);
    TPanel* panel = std::array<TPanel*, 4>{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[k];
    lastAction_ = QStringLiteral("click Panel%1").arg(k + 3);
    QTest::mouseClick(panel, Qt::LeftButton);  // nothing when disabled
  } else if (roll < 600) {
    if (!form.Panel7->isVisible()) return;
    lastAction_ = QStringLiteral("click Panel7");
    QTest::mouseClick(form.Panel7, Qt::LeftButton);
  } else {
    lastAction_ = QStringLiteral("look");
  }
}

QString RandomPlayer::RandomText(int minLength, int maxLength) {
  QString text;
  const int length = random_.bounded(minLength, maxLength + 1);
  for (int i = 0; i < length; ++i) {
    const int pick = random_.bounded(30);
    text += pick < 26 ? QChar('a' + pick) : QChar(" 9-'"[pick - 26]);
  }
  return text;
}

void RandomPlayer::TypeAndPressOk(AnswerDialog* dialog, const QString& text, bool bonus, int slot) {
  // Keys exist for printable ASCII only; other bytes (from a broken puzzle
  // file) go in as if pasted.
  const bool typeable = std::all_of(text.begin(), text.end(),
                                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
  if (typeable) {
    QTest::keyClicks(dialog->Edit1, text);
  } else {
    dialog->Edit1->insert(text);
  }
  const std::string typed = Latin1(dialog->Edit1->text());
  // An empty stored answer (a short or broken puzzle file) matches nothing,
  // an empty box included.
  const std::string stored = bonus ? BonusAnswer(*form_) : WordAnswer(*form_, slot);
  const bool right = !stored.empty() && (bonus ? UpperCase(typed) == UpperCase(stored) : UpperCase(typed) == stored);
  const std::int32_t change = bonus ? (right ? 150 : -100) : (right ? 25 : -17);
  model_.round += change;
  model_.overall += change;
  model_.label3 = QString::number(model_.round);
  if (right && !bonus) {
    model_.solved[slot - 1] = 1;
    model_.panelEnabled[slot - 1] = false;
  }
  ++answers_;
  lastAction_ += right ? QStringLiteral(", right") : QStringLiteral(", wrong");
  Answering(dialog);
  if (random_.bounded(2) == 0) {
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  } else {
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);
  }
}

void RandomPlayer::ActOnWordDialog(AnswerDialog* dialog, int slot) {
  const int roll = actionsLeft_ == 0 ? 85 : random_.bounded(100);
  lastAction_ = QStringLiteral("%1: ").arg(dialog->objectName());
  if (roll < 40) {
    lastAction_ += QStringLiteral("right answer");
    QString answer = QString::fromLatin1(WordAnswer(*form_, slot));
    if (random_.bounded(2) == 0) answer = answer.toLower();  // the box takes capitals
    TypeAndPressOk(dialog, answer, false, slot);
  } else if (roll < 55) {
    lastAction_ += QStringLiteral("wrong answer");
    TypeAndPressOk(dialog, RandomText(1, 10), false, slot);
  } else if (roll < 60) {
    lastAction_ += QStringLiteral("empty answer");
    TypeAndPressOk(dialog, QString(), false, slot);
  } else if (roll < 65) {
    lastAction_ += QStringLiteral("overlong answer");
    TypeAndPressOk(dialog, RandomText(11, 70), false, slot);
  } else if (roll < 73) {
    lastAction_ += QStringLiteral("Cancel");
    Answering(dialog);
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
  } else if (roll < 81) {
    lastAction_ += QStringLiteral("Esc");
    Answering(dialog);
    QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
  } else if (roll < 89) {
    lastAction_ += QStringLiteral("close box");
    Answering(dialog);
    dialog->close();
  } else {
    lastAction_ += QStringLiteral("look");
  }
}

void RandomPlayer::ActOnBonusDialog(AnswerDialog* dialog) {
  const int roll = actionsLeft_ == 0 ? 70 : random_.bounded(100);
  lastAction_ = QStringLiteral("Form6: ");
  if (roll < 35) {
    lastAction_ += QStringLiteral("right answer");
    QString answer = QString::fromLatin1(BonusAnswer(*form_));
    TypeAndPressOk(dialog, random_.bounded(2) == 0 ? answer.toLower() : answer, true, 0);
  } else if (roll < 55) {
    lastAction_ += QStringLiteral("wrong answer");
    TypeAndPressOk(dialog, RandomText(0, 70), true, 0);
  } else if (roll < 65) {
    lastAction_ += QStringLiteral("Esc");
    QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
    if (!dialog->isVisible()) Fail(QStringLiteral("Esc closed the bonus dialog"));
  } else if (roll < 85) {
    lastAction_ += QStringLiteral("close box");
    Answering(dialog);
    dialog->close();
  } else {
    lastAction_ += QStringLiteral("look");
  }
}

void RandomPlayer::ResetExpected() {
  model_.round = 0;
  model_.label3 = QStringLiteral("00");
  model_.solved.fill(0);
  model_.panelEnabled.fill(true);
  model_.startEnabled = true;
}

void RandomPlayer::ExpectSave(bool stepBack) {
  const GameState& state = form_->game().State();
  // Exit and a time-out's No store the current block; a finished round's
  // No the one after it.
  const StartLines lines = stepBack ? AdvanceStartLines(state.DailyStart - 8, state.BonusStart - 3)
                                    : AdvanceStartLines(state.DailyStart, state.BonusStart);
  expectedSave_ = Progress{lines.Daily, lines.Bonus, model_.overall};
  ending_ = Ending::Saved;
}

void RandomPlayer::ActOnBox(QMessageBox* box) {
  const QString text = box->text();
  lastAction_ = QStringLiteral("%1 \"%2\": ").arg(box->objectName(), text);
  Answering(box);
  if (box->objectName() == QLatin1String(ErrorBoxName)) {
    Fail(QStringLiteral("an error box came up: %1").arg(text));
    box->close();
    return;
  }
  if (box->objectName() == QLatin1String(InformationBoxName)) {
    if (text == QLatin1String(TimeOut)) ++timeOuts_;
    const int roll = random_.bounded(3);
    lastAction_ += roll == 0 ? "OK" : roll == 1 ? "Enter" : "close box";
    if (roll == 0) box->button(QMessageBox::Ok)->click();
    if (roll == 1) QTest::keyClick(box, Qt::Key_Return);
    if (roll == 2) box->close();
    return;
  }
  if (box->objectName() != QLatin1String(ConfirmationBoxName)) {
    Fail(QStringLiteral("an unknown box came up: %1").arg(box->objectName()));
    box->close();
    return;
  }
  const bool playAgain = text == QLatin1String(PlayAgain);
  if (!playAgain && text != QLatin1String(TryAgain)) {
    Fail(QStringLiteral("an unknown question came up: %1").arg(text));
  }
  const int roll = actionsLeft_ == 0 ? 0 : random_.bounded(100);
  if (roll < 80) {
    // Yes, Enter and the close box all count as Yes: the round is reset.
    ResetExpected();
    const int how = random_.bounded(3);
    lastAction_ += how == 0 ? "Yes" : how == 1 ? "Enter" : "close box";
    if (how == 0) box->button(QMessageBox::Yes)->click();
    if (how == 1) QTest::keyClick(box, Qt::Key_Return);
    if (how == 2) box->close();
  } else {
    ExpectSave(!playAgain);
    const bool esc = random_.bounded(2) == 0;
    lastAction_ += esc ? "Esc" : "No";
    if (esc) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      box->button(QMessageBox::No)->click();
    }
  }
}

}  // namespace daradazev::testing
