// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace daradazev {

class TBitBtn;

// The Game Play window: the rules of the game in a read-only memo and an OK
// button.
class TForm7 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* owner = nullptr);

  // The memo's lines, exactly as shown.
  static const QStringList& RulesLines();

  QPlainTextEdit* Memo1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The window while it is open.
extern TForm7* Form7;

// Opens a fresh Game Play window (TForm7) modally over `owner` and destroys
// it when it closes.
void ShowGamePlay(QWidget* owner);

}  // namespace daradazev
