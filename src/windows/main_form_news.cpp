// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_news.h"

#include <array>

#include <QApplication>

#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "rules/texts.h"
#include "windows/game_label.h"
#include "windows/game_texts.h"
#include "windows/main_form.h"
#include "windows/spoken_notice.h"

namespace daradazev {
namespace {

// How long no dialog or box may have been open before the news is spoken:
// the screen reader first says where the focus has come back to, and would
// cut short whatever was spoken before that.
constexpr int PollMilliseconds = 100;
constexpr int QuietPolls = 4;

}  // namespace

MainFormNews::MainFormNews(TForm1& form)
    : QObject(&form), form_(form), notice_(new SpokenNotice(&form)) {
  last_ = Now();
  free_.setInterval(PollMilliseconds);
  connect(&free_, &QTimer::timeout, this, &MainFormNews::SpeakWhenFree);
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
  Look look;
  look.startEnabled = form_.dsButton1->isEnabled();
  look.bonusShown = form_.Panel7->isVisible();
  for (TPanel* p : {form_.Panel3, form_.Panel4, form_.Panel5, form_.Panel6}) {
    look.words << p->caption();
  }
  return look;
}

QString MainFormNews::Answer() const {
  if (answered_ < 1 || answered_ > 5) return {};
  const TLabel* result = std::array{form_.Label18, form_.Label19, form_.Label20, form_.Label21,
                                    form_.Label5}[answered_ - 1];
  const TPanel* panel =
      std::array{form_.Panel3, form_.Panel4, form_.Panel5, form_.Panel6, form_.Panel7}[answered_ - 1];
  // A right answer shows the word in its panel: say it with the verdict.
  QString said = result->caption();
  if (said == ShownRuleText(text::Correct) && !panel->caption().trimmed().isEmpty()) {
    said = panel->caption().trimmed() + QStringLiteral(", ") + said;
  }
  return said + QStringLiteral(". ") + form_.Label2->caption() + QStringLiteral(": ") +
         form_.Label3->caption();
}

void MainFormNews::Compose() {
  if (form_.closing()) return;
  const Look now = Now();
  QStringList said;
  if (answered_ != 0) said << Answer();
  answered_ = 0;
  const QString clock = form_.Label1->caption() + form_.Label15->caption() +
                        form_.Label17->caption() + form_.Label16->caption();
  if (now.bonusShown && !last_.bonusShown) {
    said << form_.Label9->caption() + form_.Panel7->caption() + QStringLiteral(". ") +
                form_.Label11->caption() + form_.Label14->caption();
  }
  if (last_.startEnabled && !now.startEnabled) {
    QStringList words;
    for (const QString& w : now.words) {
      if (!w.trimmed().isEmpty()) words << w.trimmed();
    }
    said << clock + QStringLiteral(". ") + words.join(QStringLiteral(", "));
  } else if (!last_.startEnabled && now.startEnabled) {
    said << clock + QStringLiteral(". ") + form_.Label2->caption() + QStringLiteral(": ") +
                form_.Label3->caption();
  }
  last_ = now;
  if (said.isEmpty()) return;
  waiting_ << said;
  freeFor_ = 0;
  if (!free_.isActive()) free_.start();
}

void MainFormNews::SpeakWhenFree() {
  if (form_.closing()) {
    free_.stop();
    return;
  }
  if (QApplication::activeModalWidget() != nullptr) {
    freeFor_ = 0;
    return;
  }
  if (++freeFor_ < QuietPolls) return;
  free_.stop();
  const QString text = waiting_.join(QStringLiteral(". "));
  waiting_.clear();
  notice_->announce(text);
}

}  // namespace daradazev
