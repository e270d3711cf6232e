// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QPointer>

#include "platform/controls/panel.h"

class QLineEdit;

namespace daradazev {

class TBitBtn;
class CapitalsValidator;

// What sets one answer dialog apart from the others.
struct AnswerDialogLook {
  const char* formName;   // "Form2" .. "Form6"
  const char* caption;    // the title bar's text
  bool sizeable;          // a resizable frame with icon and min/max boxes
  int innerBorder;        // background strip between the frame and the client area
  int clientWidth;        // client area inside the inner border
  int clientHeight;
  int panelWidth;         // Panel1 and Edit1
  int okLeft;             // BitBtn1
  bool hasCancel;         // BitBtn2, and with it the Esc key
};

// The common body of the answer dialogs: the scrambled text of a main
// window panel, an answer box that takes capitals, OK and (mostly) Cancel.
// OK hands the typed text to `answer` while the dialog is still open, so
// whatever the game shows then comes up over it; then the dialog closes.
class AnswerDialog : public QDialog {
  Q_OBJECT

 public:
  using Answer = std::function<void(const std::string& typed)>;

  TPanel* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;  // OK
  TBitBtn* BitBtn2 = nullptr;  // Cancel; none in the bonus dialog

  // For the German pack: a typed ß becomes SS (see CapitalsValidator).
  void SetGermanCapitals(bool on);

  // The panel of the main window whose caption this dialog shows.
  TPanel* sourcePanel() const { return source_; }

 protected:
  AnswerDialog(const AnswerDialogLook& look, TPanel* source, Answer answer, QWidget* owner);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormActivate();
  void BitBtn1Click();

  CapitalsValidator* capitals_ = nullptr;
  QPointer<TPanel> source_;
  Answer answer_;
  bool activated_ = false;
  bool hasCancel_ = true;
};

// The word dialogs of slots 1 to 4 and the bonus dialog.
class TForm2 : public AnswerDialog {
  Q_OBJECT
 public:
  TForm2(TPanel* source, Answer answer, QWidget* owner);
};
class TForm3 : public AnswerDialog {
  Q_OBJECT
 public:
  TForm3(TPanel* source, Answer answer, QWidget* owner);
};
class TForm4 : public AnswerDialog {
  Q_OBJECT
 public:
  TForm4(TPanel* source, Answer answer, QWidget* owner);
};
class TForm5 : public AnswerDialog {
  Q_OBJECT
 public:
  TForm5(TPanel* source, Answer answer, QWidget* owner);
};
class TForm6 : public AnswerDialog {
  Q_OBJECT
 public:
  TForm6(TPanel* source, Answer answer, QWidget* owner);
};

}  // namespace daradazev
