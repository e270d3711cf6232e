// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/answer_dialog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls/bit_btn.h"
#include "platform/controls/fonts.h"
#include "platform/controls/hint.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/controls/system_colors.h"
#include "platform/services/error_report.h"
#include "platform/x11/window_title.h"
#include "windows/capitals_validator.h"
#include "windows/screen_centre.h"

namespace daradazev {
namespace {

QString AnswerHint() { return AnswerDialog::tr("Enter your answer in box"); }

constexpr const char* DailyCaption = QT_TRANSLATE_NOOP("daradazev::AnswerDialog", "Daily Scrangle");

constexpr AnswerDialogLook FixedWordLook(const char* name) {
  return {name, DailyCaption, false, 1, 201, 150, 185, 112, true};
}
// Given as an outer size of 211 x 186; the main window's frame shows what
// such a frame leaves of it.
constexpr AnswerDialogLook SizeableWordLook(const char* name) {
  return {name, DailyCaption, true, 0, 203, 152, 185, 112, true};
}
constexpr AnswerDialogLook BonusLook{"Form6", "", false, 1, 290, 150, 273, 107, false};

constexpr int ButtonWidth = 75;

// Cancel is as wide as OK unless a translation's caption needs more room
// for itself and its picture inside the bevel ("Abbrechen"); then it grows
// to the right, into the free space before OK.
int CancelWidth(const TBitBtn* button) {
  constexpr int BevelRoom = 8;
  const int needed = ReadPicture(button->glyphResource()).width() + TBitBtn::GlyphSpacing +
                     button->fontMetrics().horizontalAdvance(button->text()) + BevelRoom;
  return std::max(ButtonWidth, needed);
}

}  // namespace

AnswerDialog::AnswerDialog(const AnswerDialogLook& look, TPanel* source, Answer answer,
                           QWidget* owner)
    : QDialog(owner), source_(source), answer_(std::move(answer)), hasCancel_(look.hasCancel) {
  setObjectName(QString::fromLatin1(look.formName));
  setWindowTitle(look.caption[0] == '\0' ? QString() : tr(look.caption));
  if (look.caption[0] == '\0') KeepTitleEmpty(this);
  if (look.sizeable) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  } else {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
  }
  setFont(MsSansSerifFont());
  FillWithButtonFace(this);

  const int b = look.innerBorder;
  const QSize size(look.clientWidth + 2 * b, look.clientHeight + 2 * b);
  if (look.sizeable) {
    resize(size);
  } else {
    setFixedSize(size);
  }

  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(b + 8, b + 8, look.panelWidth, 41);
  Panel1->setFont(ArialFont(16, true));
  Panel1->setColor(ButtonFace());
  SetHint(Panel1, AnswerHint());
  SetHintShown(Panel1, true);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(b + 8, b + 64, look.panelWidth, 27);
  Edit1->setFont(ArialFont(16, true));
  Edit1->setMaxLength(32767);
  capitals_ = new CapitalsValidator(Edit1);
  Edit1->setValidator(capitals_);
  SetHint(Edit1, AnswerHint());
  SetHintShown(Edit1, true);

  BitBtn1 = new TBitBtn(tr("OK"), QStringLiteral("ok.png"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(b + look.okLeft, b + 112, ButtonWidth, 25);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  if (look.hasCancel) {
    BitBtn2 = new TBitBtn(tr("Cancel"), QStringLiteral("cancel.png"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(b + 8, b + 112, CancelWidth(BitBtn2), 25);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
  } else {
    setTabOrder(Edit1, BitBtn1);
  }
  Edit1->setFocus();

  // Opens centred on the screen, not over its owner.
  CentreOnScreen(this, owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
}

void AnswerDialog::SetGermanCapitals(bool on) { capitals_->setSharpSAsSS(on); }

void AnswerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void AnswerDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The keyboard goes back to the owner at once. Left to the desktop, it
  // can take a second or more (weston's X11 window manager), and keys typed
  // meanwhile are lost, or land on the owner later with Enter pressing
  // whatever button has the focus there.
  QWidget* owner = parentWidget();
  if (owner != nullptr && owner->isVisible() && !event->spontaneous()) owner->activateWindow();
}

void AnswerDialog::FormActivate() {
  // Taken once, as the dialog opens: later changes on the main window (a
  // time-out resetting the round underneath) do not reach an open dialog.
  if (source_) Panel1->setCaption(source_->caption());
  Edit1->setFocus();
}

void AnswerDialog::keyPressEvent(QKeyEvent* event) {
  // Without a Cancel button, Esc has nothing to press.
  if (!hasCancel_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AnswerDialog::BitBtn1Click() {
  const QPointer<AnswerDialog> self(this);
  const std::string typed = AnswerBytes(Edit1->text());
  ReportErrors([&] {
    if (answer_) answer_(typed);
  });
  // If the game ended the program meanwhile, this dialog has already been
  // closed as cancelled; it just ends.
  if (self && isVisible()) accept();
}

TForm2::TForm2(TPanel* source, Answer answer, QWidget* owner)
    : AnswerDialog(FixedWordLook("Form2"), source, std::move(answer), owner) {}
TForm3::TForm3(TPanel* source, Answer answer, QWidget* owner)
    : AnswerDialog(FixedWordLook("Form3"), source, std::move(answer), owner) {}
TForm4::TForm4(TPanel* source, Answer answer, QWidget* owner)
    : AnswerDialog(SizeableWordLook("Form4"), source, std::move(answer), owner) {}
TForm5::TForm5(TPanel* source, Answer answer, QWidget* owner)
    : AnswerDialog(SizeableWordLook("Form5"), source, std::move(answer), owner) {}
TForm6::TForm6(TPanel* source, Answer answer, QWidget* owner)
    : AnswerDialog(BonusLook, source, std::move(answer), owner) {
  // The title bar stays empty; a screen reader names the window after the
  // round it plays, and says how to leave it, since Esc does nothing here.
  setAccessibleName(QCoreApplication::translate("AnswerDialog", "Bonus Round"));
  setAccessibleDescription(QCoreApplication::translate(
      "AnswerDialog",
      "Type the answer and press Enter. Esc does nothing here; closing the window "
      "with Alt+F4 leaves the bonus without an answer."));
}

}  // namespace daradazev
