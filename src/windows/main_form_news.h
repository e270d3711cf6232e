// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace daradazev {

class GameView;
class SpokenNotice;

// The game screen's fixed captions, as the player reads them (in the
// player's language): the news words the time and the scores as the
// screen does.
struct ScreenHeadings {
  QString timeLeft;        // "Time Left: "
  QString clockSeparator;  // ":"
  QString yourScore;       // "Your Score"
  QString overallScore;    // "Overall Score"
  QString bonusLetters;    // "Now, unscramble the letters: "
  QString phrase;          // "Phrase: "
};

// Puts into words, for a player who plays by ear, what a play changed on
// the game screen:
//   an answer      "STORK, CORRECT. Your Score: 25", "NREHO, WRONG. Your Score: 8"
//   Start          "Time Left: 05:00. TKROS, NREHO, TSLHO, CHIFN"
//   the bonus      "Now, unscramble the letters: RMOROWTO. Phrase: ..."
//   a round's end  "Next round. Time Left: 05:00. Your Score: 00. Overall Score: 383",
//                  or, with the clock still running, "... The clock is still
//                  running: 02:38 left. F2 starts a round. ..."
//   the clock      "One minute left.", "Ten seconds left."
// The time comes from the game's state, never from the clock's labels,
// which a reset rewrites before the next tick puts them right.
// The words are spoken through a SpokenNotice on the main window as soon as
// the play is over, ahead of what the screen reader says of the focus that
// comes back; while a message box is open they wait for it to close, and
// what a box opens on (the last answer of a round, the bonus result) is
// read with the box itself (TellWithNextBox).
class MainFormNews : public QObject {
  Q_OBJECT

 public:
  // Tells what `view` shows of the game, through a SpokenNotice on
  // `window`, the main window; from the time `ending` says the program is
  // ending, it tells nothing more.
  MainFormNews(QWidget& window, const GameView& view, ScreenHeadings headings,
               std::function<bool()> ending);
  ~MainFormNews() override;

  // The answer that the next Compose reports: word slot 1 to 4, or 5 for
  // the bonus.
  void Answered(int slot) { answered_ = slot; }
  // Puts what changed since the last call into words, to be spoken.
  void Compose();
  // For a message box that is about to open: what has not been told yet is
  // told with the box, as the description of its buttons, so it is heard
  // before the box's question is answered, and only once.
  void TellWithNextBox();

  // The time key: the time left, your score and the overall score.
  void TellTime();
  // The repeat key: the last news again.
  void TellAgain();

  // "Time Left: 04:12. Your Score: 25. Overall Score: 383."
  QString TimeReport() const;
  // "Overall Score: 383."
  QString OverallReport() const;

  SpokenNotice* notice() const { return notice_; }

  // "T K R O S": a scramble letter by letter, its words apart.
  static QString Spelled(const QString& letters);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Look {
    bool startEnabled = true;
    bool bonusShown = false;
    bool clockRunning = false;
    int secondsLeft = 0;  // in the whole round
    int dailyStart = 1;
    QStringList words;
  };
  Look Now() const;
  // What changed since the last call, in words.
  QStringList Collect();
  QString Answer() const;
  QString ClockText(int minutes, int seconds) const;
  QString RoundStartText(const Look& now) const;
  QString RoundResetText(const Look& now) const;
  QString ScoresText() const;
  // The reset's words, said as the question that leads to it closes.
  QString ResetTextAhead(bool nextRound) const;
  void Tell(const QStringList& said);
  void SpeakWhenFree();
  void Speak(const QString& text);

  QWidget& window_;
  const GameView& view_;
  const ScreenHeadings headings_;
  const std::function<bool()> ending_;
  SpokenNotice* notice_;
  Look last_;
  int answered_ = 0;
  QStringList waiting_;
  QString lastTold_;
  bool resetToldEarly_ = false;
  QTimer free_;
};

}  // namespace daradazev
