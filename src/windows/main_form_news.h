// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace daradazev {

class SpokenNotice;
class TForm1;

// Puts into words, for a player who plays by ear, what a play changed on
// the game screen, made only of texts the screen shows:
//   an answer      "STORK, CORRECT. Your Score: 25", "WRONG. Your Score: -17"
//   Start          "Time Left: 05:00. TKROS, NREHO, TSLHO, CHIFN"
//   the bonus      "Now, unscramble the letters: RMOROWTO. Phrase: ..."
//   a round's end  "Time Left: 05:00. Your Score: 00"
// The words are spoken through a SpokenNotice on the main window once no
// dialog or message box is open any more, and a moment after the focus has
// come back, so the screen reader's own words for the focus go first.
class MainFormNews : public QObject {
  Q_OBJECT

 public:
  explicit MainFormNews(TForm1& form);

  // The answer that the next Compose reports: word slot 1 to 4, or 5 for
  // the bonus.
  void Answered(int slot) { answered_ = slot; }
  // Puts what changed since the last call into words, to be spoken.
  void Compose();

  SpokenNotice* notice() const { return notice_; }

  // "T K R O S": a scramble letter by letter, its words apart.
  static QString Spelled(const QString& letters);

 private:
  struct Look {
    bool startEnabled = true;
    bool bonusShown = false;
    QStringList words;
  };
  Look Now() const;
  QString Answer() const;
  void SpeakWhenFree();

  TForm1& form_;
  SpokenNotice* notice_;
  Look last_;
  int answered_ = 0;
  QStringList waiting_;
  QTimer free_;
  int freeFor_ = 0;
};

}  // namespace daradazev
