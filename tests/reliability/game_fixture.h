// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace daradazev::testing {

// Puzzle files made for the test from a seed: every daily answer in
// capitals, every bonus answer in mixed case, each line encoded as the game
// expects. Written into `directory` under the game's file names.
void WritePuzzleFiles(const QString& directory, quint32 seed);

// Bytes written to `path`; false when it could not be written.
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// Closes every information, confirmation and error box that comes up while
// it lives (they open inside constructors and handlers, out of the test's
// reach) and keeps their object names and texts, "ErrorBox: File not
// found." for instance. Confirmations are answered Yes.
class BoxCatcher : public QObject {
  Q_OBJECT
 public:
  BoxCatcher();
  QStringList seen;

 private:
  void Look();
  QTimer timer_;
};

}  // namespace daradazev::testing
