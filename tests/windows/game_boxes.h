// SPDX-License-Identifier: GPL-3.0-or-later
// The game's three kinds of box, for tests that look at how a window system
// treats them: each shown through the game's own call with one of its own
// texts, and closed as a player closes it.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include "platform/controls/message_boxes.h"

namespace daradazev::test {

// Rows of the box kinds ("kind": InformationBox, ConfirmationBox,
// ErrorBox), each with the game active and with another program active
// ("gameActive").
inline void AddBoxKindRows() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("gameActive");
  for (bool active : {true, false}) {
    const char* where = active ? "" : ", game not active";
    QTest::newRow(qPrintable(QString("information%1").arg(where))) << "InformationBox" << active;
    QTest::newRow(qPrintable(QString("confirmation%1").arg(where))) << "ConfirmationBox" << active;
    QTest::newRow(qPrintable(QString("error%1").arg(where))) << "ErrorBox" << active;
  }
}

// Shows a box of that kind; returns once it has been closed.
inline void ShowBoxOfKind(const QString& kind) {
  if (kind == "InformationBox") ShowInformationBox(QStringLiteral("Game Over! Sorry, you ran out of time!"));
  if (kind == "ConfirmationBox") ConfirmationIsNo(QStringLiteral("Would you like to try again?"));
  if (kind == "ErrorBox") ShowErrorBox(QStringLiteral("File not found"));
}

// Closes a shown box of that kind with Yes or OK.
inline void CloseBoxOfKind(QWidget* box, const QString& kind) {
  qobject_cast<QMessageBox*>(box)->button(kind == "ConfirmationBox" ? QMessageBox::Yes : QMessageBox::Ok)->click();
}

}  // namespace daradazev::test
