// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include <QString>
#include <QStringList>

#include "shell/entry.h"
#include "shell/translations.h"
#include "windows/main_form.h"
#include "windows/round_length.h"

int main(int argc, char** argv) {
  // A bad option is told before anything else happens: no window, no
  // single-instance record, no desktop needed.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  using daradazev::BadRoundMinutesMessage;
  if (!daradazev::RoundMinutesOptionProblem(arguments, QString::fromLatin1(BadRoundMinutesMessage)).isEmpty()) {
    // Told in the player's language, read before the application exists.
    const QString message =
        QString::fromLocal8Bit(daradazev::EarlyTranslation("RoundLength", BadRoundMinutesMessage).c_str());
    std::fputs(daradazev::RoundMinutesOptionProblem(arguments, message).toLocal8Bit().constData(), stderr);
    return daradazev::BadOptionExitStatus;
  }
  return daradazev::RunGame(
      argc, argv, [] { return new daradazev::TForm1; }, daradazev::TForm1::ClientSize);
}
