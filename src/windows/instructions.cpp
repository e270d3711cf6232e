// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/instructions.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include "platform/controls/bit_btn.h"
#include "platform/controls/fonts.h"
#include "platform/controls/system_colors.h"
#include "platform/services/program_icon.h"
#include "windows/screen_centre.h"

namespace daradazev {

TForm7* Form7 = nullptr;

namespace {

// The frame leaves a strip of background this wide around the client area.
constexpr int kInnerBorder = 1;
constexpr int kClientWidth = 427;
constexpr int kClientHeight = 339;

}  // namespace

// One text, so that a translator lays the window out as a whole. Tabs,
// runs of spaces and the blank after "Attempt to answer." are part of the
// text's layout on screen.
constexpr const char* RulesText = QT_TRANSLATE_NOOP("daradazev::TForm7",
    "\n"
    "Game Play\n"
    "=-=-=-=-=-=\n"
    "\n"
    "Daradazev:\n"
    "--------\n"
    "<Start Button> = Click to show the 4 scrangled words and begin the round.\t\n"
    "<4 Panels>     = Click any of the 4 Scrangled words to attempt to solve.\n"
    "<Exit Button>  = Quit without incurring a points penalty.\n"
    "\n"
    "Bonus Round:\n"
    "------------\n"
    "Only by successfully scoring 100 points per round can you advance\n"
    "to the 'Bonus Round'. Once at the Bonus Round you have two options:\n"
    "  1) Exit from the Main screen to quit without being penalized points.\n"
    "  2) Attempt to answer. \n"
    "\n"
    "The Bonus Round will display scrangled letters (for one or more words),\n"
    "and a phrase with a clue to the answer.\n"
    "\t\n"
    "Scoring:\n"
    "--------\n"
    "Daradazev:\n"
    "\t 25 points for each correct answer\n"
    "\t-17 points for incorrect answers\n"
    "                *Note: you must score 100 pts to advance to the Bonus.\n"
    "\n"
    "Bonus Round:\n"
    "\t 150 points for a correct answer\n"
    "\t-100 points for an incorrect answer");

const QStringList& TForm7::RulesLines() {
  static const QStringList lines = QString::fromLatin1(RulesText).split(QLatin1Char('\n'));
  return lines;
}

TForm7::TForm7(QWidget* owner) : QDialog(owner) {
  setObjectName("Form7");
  setWindowTitle(tr("Game Play"));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(MsSansSerifFont());
  QPalette face = palette();
  face.setColor(QPalette::Window, ButtonFace());
  setPalette(face);
  setAutoFillBackground(true);
  const int b = kInnerBorder;
  setFixedSize(kClientWidth + 2 * b, kClientHeight + 2 * b);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(b + 8, b + 16, 409, 281);
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A soft bevel: one sunken line rather than the deep double edge.
  Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Memo1->setLineWidth(1);
  // Tab stops every eight average characters, as the text was laid out for.
  Memo1->setTabStopDistance(8 * Memo1->fontMetrics().averageCharWidth());
  Memo1->setPlainText(tr(RulesText));
  Memo1->moveCursor(QTextCursor::Start);

  BitBtn1 = new TBitBtn(tr("OK"), ":/assets/ok.png", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(b + 334, b + 304, 75, 25);
  BitBtn1->setFont(ArialFont(16, true));
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(Memo1, BitBtn1);
  Memo1->setFocus();

  // Centred on the screen rather than on the owner.
  CentreOnScreen(this, owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
}

void TForm7::keyPressEvent(QKeyEvent* event) {
  // The window has no Cancel button: only OK and the close box close it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowGamePlay(QWidget* owner) {
  QPointer<TForm7> form = new TForm7(owner);
  Form7 = form;
  form->exec();
  Form7 = nullptr;
  delete form.data();
}

}  // namespace daradazev
