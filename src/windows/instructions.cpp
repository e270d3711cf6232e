// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/instructions.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/controls/bit_btn.h"
#include "platform/controls/fonts.h"
#include "platform/controls/system_colors.h"
#include "windows/screen_centre.h"

namespace daradazev {

TForm7* Form7 = nullptr;

// The rules' memo, a class of its own so that a screen reader gets the
// interface below for it.
class RulesMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  using QPlainTextEdit::QPlainTextEdit;
};

namespace {

// The rules' memo. Its separator lines ("=-=-=-=-=-=", "--------") are
// drawn on screen, but a screen reader reads them as blank: they would be
// spoken as "equals dash equals dash ..." or "8 dash characters".

bool SeparatorLine(QStringView line) {
  const QStringView trimmed = line.trimmed();
  if (trimmed.size() < 3) return false;
  for (const QChar c : trimmed) {
    if (c != QLatin1Char('-') && c != QLatin1Char('=')) return false;
  }
  return true;
}

// The memo's text as a screen reader gets it: the screen's text with each
// separator line turned into blanks of the same length, so every offset
// (the caret's, a selection's, a character's place on screen) stays the
// widget's own.
class RulesMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit RulesMemoAccessible(RulesMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = memo()->isReadOnly();
    s.editable = !memo()->isReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Spoken();
    return QAccessibleWidget::text(t);
  }

  // Text.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = memo()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
      *startOffset = cursor.selectionStart();
      *endOffset = cursor.selectionEnd();
    }
  }
  int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor = memo()->textCursor();
    cursor.clearSelection();
    memo()->setTextCursor(cursor);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(Clamped(startOffset));
    cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return memo()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(Clamped(position));
    memo()->setTextCursor(cursor);
  }
  QString text(int startOffset, int endOffset) const override {
    const QString all = Spoken();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(memo()->toPlainText().size()); }
  QRect characterRect(int offset) const override {
    QTextCursor cursor(memo()->document());
    cursor.setPosition(Clamped(offset));
    QRect r = memo()->cursorRect(cursor);
    r.setWidth(qMax(1, memo()->fontMetrics().averageCharWidth()));
    return QRect(memo()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return memo()->cursorForPosition(memo()->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    setSelection(0, startIndex, endIndex);
    memo()->ensureCursorVisible();
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return {};
  }

 private:
  RulesMemo* memo() const { return static_cast<RulesMemo*>(widget()); }

  int Clamped(int offset) const { return qBound(0, offset, characterCount()); }

  QString Spoken() const {
    QStringList lines = memo()->toPlainText().split(QLatin1Char('\n'));
    for (QString& line : lines) {
      if (SeparatorLine(line)) line.fill(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
  }
};

QAccessibleInterface* RulesMemoFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(RulesMemo::staticMetaObject.className()) && object != nullptr) {
    return new RulesMemoAccessible(static_cast<RulesMemo*>(object));
  }
  return nullptr;
}

// As the program loads: Qt keeps the first interface it makes for a widget.
void InstallRulesMemoFactory() { QAccessible::installFactory(RulesMemoFactory); }
Q_CONSTRUCTOR_FUNCTION(InstallRulesMemoFactory)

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
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(MsSansSerifFont());
  FillWithButtonFace(this);
  const int b = kInnerBorder;
  setFixedSize(kClientWidth + 2 * b, kClientHeight + 2 * b);

  Memo1 = new RulesMemo(this);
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

  BitBtn1 = new TBitBtn(tr("OK"), "ok.png", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(b + 334, b + 304, 75, 25);
  BitBtn1->setFont(ArialFont(16, true));
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(Memo1, BitBtn1);
  Memo1->setFocus();
  // Esc does nothing here; a screen reader says what does.
  setAccessibleDescription(
      QCoreApplication::translate("TForm7", "Enter, or the OK button, closes this window."));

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

#include "instructions.moc"
