// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/game_texts.h"

#include <QCoreApplication>

#include "platform/controls/message_boxes.h"
#include "puzzle/file_error.h"
#include "rules/texts.h"

namespace daradazev {

// Matched by content, not by pointer: any text equal to a worded one is translated, even when it
// comes from another buffer.
QString ShownRuleText(std::string_view text) {
  for (const std::string_view worded : text::Worded) {
    // Each worded text is a whole literal: its data() ends in a NUL.
    if (worded == text) return QCoreApplication::translate(text::RuleTextScope, worded.data());
  }
  // Anything not in the worded list, such as a word or a score, is shown byte for byte as Latin-1.
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ShownErrorText(const std::exception& error) {
  const auto* fileError = dynamic_cast<const FileError*>(&error);
  // Only a FileError is translated; the null string tells the error box to show the error's own
  // text.
  if (fileError == nullptr) return {};
  const QString shown = QCoreApplication::translate(FileFaultScope, FileFaultText(fileError->fault()));
  // Only a text with a %1 slot takes the file's detail.
  if (!shown.contains(QStringLiteral("%1"))) return shown;
  return shown.arg(QString::fromLocal8Bit(fileError->detail().c_str()));
}

void InstallErrorTexts() {
  // Every error box shown after this goes through ShownErrorText.
  ErrorTextTranslator() = &ShownErrorText;
}

}  // namespace daradazev
