// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_news.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/controls/message_boxes.h"
#include "puzzle/text.h"
#include "rules/elements.h"
#include "rules/game_view.h"
#include "rules/texts.h"
#include "windows/answer_dialog.h"
#include "windows/game_texts.h"
#include "windows/spoken_notice.h"

namespace daradazev {
namespace {

// While a message box is open the news waits; it is looked at again this
// often.
constexpr int PollMilliseconds = 100;
// The clock's warnings, in seconds left.
constexpr int OneMinute = 60;
constexpr int TenSeconds = 10;

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool MessageBoxOpen() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
}

// Gives the buttons of the next message box that shows a description, for
// as long as none of them has lost the focus: a screen reader reads it with
// the button that has the focus as the box opens, and not again.
class DescribeNextBox : public QObject {
 public:
  explicit DescribeNextBox(const QString& text) : QObject(qApp), text_(text) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (box_ == nullptr) {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (box != nullptr && event->type() == QEvent::Show) {
        box_ = box;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
          button->setAccessibleDescription(text_);
        }
      }
      return false;
    }
    const bool leftButton = event->type() == QEvent::FocusOut &&
                            qobject_cast<QPushButton*>(watched) != nullptr &&
                            watched->parent() != nullptr && box_->isAncestorOf(static_cast<QWidget*>(watched));
    if (leftButton || (watched == box_ && event->type() == QEvent::Hide)) {
      for (QPushButton* button : box_->findChildren<QPushButton*>()) {
        button->setAccessibleDescription(QString());
      }
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QString text_;
  QPointer<QMessageBox> box_;
};

}  // namespace

MainFormNews::MainFormNews(QWidget& window, const GameView& view, ScreenHeadings headings,
                           std::function<bool()> ending)
    : QObject(&window),
      window_(window),
      view_(view),
      headings_(std::move(headings)),
      ending_(std::move(ending)),
      notice_(new SpokenNotice(&window)) {
  last_ = Now();
  free_.setInterval(PollMilliseconds);
  connect(&free_, &QTimer::timeout, this, &MainFormNews::SpeakWhenFree);
  qApp->installEventFilter(this);
}

MainFormNews::~MainFormNews() { qApp->removeEventFilter(this); }

bool MainFormNews::eventFilter(QObject* watched, QEvent* event) {
  // An answer window that closes after OK gives up the keyboard first: a
  // screen reader falls silent then, and has not yet heard of the window
  // that gets the keyboard back. The answer's news is told in that gap, so
  // it comes ahead of the reader's words for the main window and its focus.
  // The bonus window is always followed by a message, which tells its
  // result (TellWithNextBox).
  if (event->type() == QEvent::WindowDeactivate && answered_ >= 1 && answered_ <= 4 &&
      qobject_cast<AnswerDialog*>(watched) != nullptr) {
    Compose();
  }
  // Likewise the round's reset as the question before it closes with Yes
  // (or its close box): the rules reset the round only once the box has
  // gone, by when the reader has moved on to the main window.
  if (event->type() == QEvent::WindowDeactivate && !ending_()) {
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      // Known by the rules' words it was asked by, not by the text it
      // shows, which is in the player's language.
      const QString asked = box->property(AskedAsProperty).toString();
      const bool playAgain = asked == QLatin1String(text::PlayAgain.data(), qsizetype(text::PlayAgain.size()));
      const bool tryAgain = asked == QLatin1String(text::TryAgain.data(), qsizetype(text::TryAgain.size()));
      // Closing by a button: the box has one clicked by now.
      QAbstractButton* clicked = box->clickedButton();
      const bool yes = clicked != nullptr && clicked != box->button(QMessageBox::No);
      if ((playAgain || tryAgain) && yes && waiting_.isEmpty()) {
        resetToldEarly_ = true;
        Speak(lastTold_ = ResetTextAhead(playAgain));
      }
    }
  }
  return false;
}

QString MainFormNews::ResetTextAhead(bool nextRound) const {
  // What RoundResetText will say once the rules have reset the round: the
  // scores of a fresh round, the clock as it goes on (or stopped, after a
  // time-out).
  const GameView::Clock clock = view_.clock();
  QString time;
  if (clock.running) {
    time = tr("The clock is still running: %1 left. F2 starts a round.")
               .arg(ClockText(clock.minutes, clock.seconds));
  } else {
    time = headings_.timeLeft + ClockText(view_.roundMinutes(), 0) + QStringLiteral(".");
  }
  QString said = nextRound ? tr("Next round.") : tr("The same words again.");
  said += QLatin1Char(' ') + time + QLatin1Char(' ') + headings_.yourScore + QStringLiteral(": ") +
          Latin1(DecimalText(0)) + QStringLiteral(". ") + OverallReport();
  // Only a time-out's reset leaves an answer window open; the one that
  // asked to play again closes once it is answered.
  for (AnswerDialog* open : nextRound ? QList<AnswerDialog*>{} : window_.findChildren<AnswerDialog*>()) {
    if (open->isVisible()) {
      said += QLatin1Char(' ') + tr("The answer window is still open: its answer counts in this round.");
      break;
    }
  }
  return said;
}

QString MainFormNews::Spelled(const QString& letters) {
  QStringList words;
  for (const QString& word : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QStringList each;
    for (const QChar c : word) each << QString(c);
    words << each.join(QLatin1Char(' '));
  }
  return words.join(QStringLiteral(", "));
}

MainFormNews::Look MainFormNews::Now() const {
  const GameView::Clock clock = view_.clock();
  Look look;
  look.startEnabled = view_.startAllowed();
  look.bonusShown = view_.bonusShown();
  look.clockRunning = clock.running;
  look.secondsLeft = clock.minutes * 60 + clock.seconds;
  look.dailyStart = view_.roundPlace();
  for (int slot = element::FirstWordSlot; slot <= element::LastWordSlot; ++slot) {
    look.words << Latin1(view_.scramble(slot));
  }
  return look;
}

QString MainFormNews::ClockText(int minutes, int seconds) const {
  return Latin1(TwoDigits(minutes)) + headings_.clockSeparator + Latin1(TwoDigits(seconds));
}

QString MainFormNews::ScoresText() const {
  return headings_.yourScore + QStringLiteral(": ") + Latin1(DecimalText(view_.roundScore())) +
         QStringLiteral(". ") + OverallReport();
}

QString MainFormNews::OverallReport() const {
  return headings_.overallScore + QStringLiteral(": ") + Latin1(DecimalText(view_.overallScore())) +
         QStringLiteral(".");
}

QString MainFormNews::TimeReport() const {
  const GameView::Clock clock = view_.clock();
  QString time;
  if (clock.running && view_.startAllowed()) {
    // Between rounds the clock may go on from the round before (after a
    // play-again, or a bonus window closed without an answer), while the
    // screen shows a full round for a moment.
    time = tr("The clock is still running: %1 left. F2 starts a round.")
               .arg(ClockText(clock.minutes, clock.seconds));
  } else if (view_.startAllowed()) {
    // Stopped between rounds: the next Start gives a whole round.
    time = headings_.timeLeft + ClockText(view_.roundMinutes(), 0) + QStringLiteral(".");
  } else {
    time = headings_.timeLeft + ClockText(clock.minutes, clock.seconds) + QStringLiteral(".");
  }
  return time + QLatin1Char(' ') + ScoresText();
}

QString MainFormNews::Answer() const {
  if (answered_ < element::FirstWordSlot || answered_ > GameView::BonusSlot) return {};
  // The panel shows the word once it is right, the scramble while it is
  // wrong: either way it says which word the verdict is for.
  QString said = ShownRuleText(view_.verdict(answered_));
  const QString panel = Latin1(view_.scramble(answered_)).trimmed();
  if (!panel.isEmpty()) said = panel + QStringLiteral(", ") + said;
  return said + QStringLiteral(". ") + headings_.yourScore + QStringLiteral(": ") +
         Latin1(DecimalText(view_.roundScore()));
}

QString MainFormNews::RoundStartText(const Look& now) const {
  QStringList words;
  for (const QString& w : now.words) {
    if (!w.trimmed().isEmpty()) words << w.trimmed();
  }
  const GameView::Clock clock = view_.clock();
  return headings_.timeLeft + ClockText(clock.minutes, clock.seconds) + QStringLiteral(". ") +
         words.join(QStringLiteral(", "));
}

QString MainFormNews::RoundResetText(const Look& now) const {
  QString said = now.dailyStart == last_.dailyStart ? tr("The same words again.") : tr("Next round.");
  said += QLatin1Char(' ') + TimeReport();
  // A time-out's reset can come while an answer window is open: the player
  // is back in it, and what is typed there counts in the new round.
  if (qobject_cast<AnswerDialog*>(QApplication::activeModalWidget()) != nullptr) {
    said += QLatin1Char(' ') + tr("The answer window is still open: its answer counts in this round.");
  }
  return said;
}

void MainFormNews::Compose() {
  if (ending_()) return;
  Tell(Collect());
}

QStringList MainFormNews::Collect() {
  const Look now = Now();
  QStringList said;
  if (answered_ != 0) said << Answer();
  answered_ = 0;
  if (now.bonusShown && !last_.bonusShown) {
    said << headings_.bonusLetters + Latin1(view_.scramble(GameView::BonusSlot)) + QStringLiteral(". ") +
                headings_.phrase + Latin1(view_.bonusClue());
  }
  if (last_.startEnabled && !now.startEnabled) {
    said << RoundStartText(now);
  } else if (!last_.startEnabled && now.startEnabled) {
    if (!resetToldEarly_) said << RoundResetText(now);
  }
  if (now.startEnabled) resetToldEarly_ = false;
  // The warnings, for screen readers only: the screen does not change.
  if (now.clockRunning && last_.clockRunning && now.secondsLeft < last_.secondsLeft) {
    if (last_.secondsLeft > OneMinute && now.secondsLeft <= OneMinute && now.secondsLeft > TenSeconds) {
      said << tr("One minute left.");
    } else if (last_.secondsLeft > TenSeconds && now.secondsLeft <= TenSeconds && now.secondsLeft > 0) {
      said << tr("Ten seconds left.");
    }
  }
  last_ = now;
  return said;
}

void MainFormNews::TellWithNextBox() {
  if (ending_()) return;
  waiting_ << Collect();
  if (waiting_.isEmpty()) return;
  const QString text = waiting_.join(QStringLiteral(". "));
  waiting_.clear();
  free_.stop();
  lastTold_ = text;
  new DescribeNextBox(text);
}

void MainFormNews::TellTime() {
  if (ending_()) return;
  Speak(TimeReport());
}

void MainFormNews::TellAgain() {
  if (ending_()) return;
  Speak(lastTold_.isEmpty() ? TimeReport() : lastTold_);
}

void MainFormNews::Tell(const QStringList& said) {
  if (said.isEmpty()) return;
  waiting_ << said;
  SpeakWhenFree();
}

void MainFormNews::SpeakWhenFree() {
  if (ending_()) {
    free_.stop();
    return;
  }
  if (waiting_.isEmpty()) {
    free_.stop();
    return;
  }
  // A box's own text comes first; the news follows once it is answered.
  if (MessageBoxOpen()) {
    if (!free_.isActive()) free_.start();
    return;
  }
  free_.stop();
  const QString text = waiting_.join(QStringLiteral(". "));
  waiting_.clear();
  lastTold_ = text;
  Speak(text);
}

void MainFormNews::Speak(const QString& text) {
  // Spoken at once, in the same turn as the play: a dialog that has just
  // closed has told the screen reader so (which silences it), and the
  // window that gets the focus back has not yet. The news is heard first;
  // the reader's words for the focus follow it.
  notice_->announce(text);
}

}  // namespace daradazev
