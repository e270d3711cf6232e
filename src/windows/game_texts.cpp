// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/game_texts.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>
#include <QRegularExpression>

#include "platform/controls/message_boxes.h"
#include "rules/texts.h"

namespace daradazev {
namespace {

struct RuleText {
  std::string_view rule;  // as the rules have it
  const char* source;     // as lupdate finds it
};

// Every text of rules/texts.h that words can say differently; the scores'
// and the clock's digits stay as they are.
constexpr std::array RuleTexts{
    RuleText{text::Correct, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "CORRECT")},
    RuleText{text::Wrong, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "WRONG")},
    RuleText{text::PlayAgain, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Would you like to play again?")},
    RuleText{text::TryAgain, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Would you like to try again?")},
    RuleText{text::OutOfTime,
             QT_TRANSLATE_NOOP("daradazev::RuleTexts", "Game Over! Sorry, you ran out of time!")},
    RuleText{text::PerfectScore, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "A Perfect Score of 250!!!")},
    RuleText{text::SoClose, QT_TRANSLATE_NOOP("daradazev::RuleTexts", "So close, yet so far away!")},
    RuleText{text::BonusWelcome,
             QT_TRANSLATE_NOOP("daradazev::RuleTexts",
                               "Congratulations! You now get a chance at the Bonus Round.\r\n"
                               "You will have the remaining time left on the timer to complete the "
                               "Bonus.\r\n"
                               "The Bonus scrangle will be shown and the timer will start once you "
                               "click OK.")},
};
// A rule text changed in one place and not the other would go untranslated.
static_assert(std::all_of(RuleTexts.begin(), RuleTexts.end(),
                          [](const RuleText& t) { return t.rule == std::string_view(t.source); }),
              "the translatable copies must match rules/texts.h");

// The errors the puzzle and progress code throw; %1 stands for the part
// that varies (a number, a file name).
constexpr std::array ErrorTexts{
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "File not found"),
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Invalid filename"),
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Too many open files"),
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "File access denied"),
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "I/O error %1"),
    QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Unable to write to %1"),
};

}  // namespace

QString ShownRuleText(std::string_view text) {
  for (const RuleText& known : RuleTexts) {
    if (known.rule == text) return QCoreApplication::translate("daradazev::RuleTexts", known.source);
  }
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ShownErrorText(const QString& message) {
  for (const char* source : ErrorTexts) {
    const QString english = QString::fromLatin1(source);
    QStringList parts = english.split(QStringLiteral("%1"));
    for (QString& part : parts) part = QRegularExpression::escape(part);
    const QString pattern = parts.join(QStringLiteral("(.+)"));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(message);
    if (!match.hasMatch()) continue;
    const QString translated = QCoreApplication::translate("daradazev::ErrorTexts", source);
    return match.lastCapturedIndex() >= 1 ? translated.arg(match.captured(1)) : translated;
  }
  return message;
}

void InstallErrorTexts() {
  ErrorTextTranslator() = &ShownErrorText;
}

}  // namespace daradazev
