// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/controls/accessibility.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "windows/answer_dialog.h"
#include "windows/main_form.h"
#include "windows/main_form_news.h"

namespace daradazev {
namespace {

class MainFormKeys : public QObject {
 public:
  explicit MainFormKeys(TForm1& form) : QObject(&form), form_(form), exit_(form.BitBtn2) {
    form.installEventFilter(this);
    SetAccessibleShortcut(form.dsButton1, QStringLiteral("F2"));
    SetAccessibleShortcut(form.Panel3, QStringLiteral("1"));
    SetAccessibleShortcut(form.Panel4, QStringLiteral("2"));
    SetAccessibleShortcut(form.Panel5, QStringLiteral("3"));
    SetAccessibleShortcut(form.Panel6, QStringLiteral("4"));
    SetAccessibleShortcut(form.Panel7, QStringLiteral("5"));
    SetAccessibleShortcut(form.Image1, QStringLiteral("F1"));
    form.BitBtn2->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Exit by its own pointer: while the window is torn down its buttons
    // still get events, and the form's members are gone by then.
    if (watched == exit_) return TellKeysOnce(event);
    if (watched != &form_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key repeats; only its first press counts, so a key still held
    // when its dialog closes does not open it again.
    if (key->isAutoRepeat()) return false;
    // The same rule as a screen reader's press: nothing behind an open dialog.
    if (!TakesInputNow(&form_)) return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool digit = key->key() >= Qt::Key_1 && key->key() <= Qt::Key_5;
    // Keyboards such as AZERTY give the top row's digits with Shift only.
    if (modifiers != Qt::NoModifier && !(digit && modifiers == Qt::ShiftModifier)) return false;
    switch (key->key()) {
      case Qt::Key_F2: form_.dsButton1->click(); return true;
      case Qt::Key_1: form_.Panel3->click(); return true;
      case Qt::Key_2: form_.Panel4->click(); return true;
      case Qt::Key_3: form_.Panel5->click(); return true;
      case Qt::Key_4: form_.Panel6->click(); return true;
      case Qt::Key_5: form_.Panel7->click(); return true;
      case Qt::Key_F1: form_.Image1->click(); return true;
      default: return false;
    }
  }

 private:
  // Exit has the focus when the window opens: a screen reader tells the
  // overall score and the keys with it, that first time only. Afterwards
  // they are in the help, and the time key tells the scores.
  bool TellKeysOnce(QEvent* event) {
    if (event->type() == QEvent::Show && !keysTold_ && form_.news() != nullptr) {
      exit_->setAccessibleDescription(form_.news()->OverallReport() + QLatin1Char(' ') + KeysGuide());
    } else if (event->type() == QEvent::FocusOut && !exit_->accessibleDescription().isEmpty()) {
      keysTold_ = true;
      exit_->setAccessibleDescription(QString());
    }
    return false;
  }

  TForm1& form_;
  QWidget* const exit_;
  bool keysTold_ = false;
};

// The time keys work in the answer windows too, where the letters are the
// answer's: they are read on the application, before any window has them.
class TimeKeys : public QObject {
 public:
  explicit TimeKeys(TForm1& form) : QObject(&form), form_(form) { qApp->installEventFilter(this); }
  ~TimeKeys() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress && TimeKey(watched, static_cast<QKeyEvent*>(event));
  }

 private:
  // F3 tells the time and the scores, F4 the last news again, in the main
  // window and in the answer windows, whatever has the focus there.
  bool TimeKey(QObject* watched, QKeyEvent* key) {
    if (key->key() != Qt::Key_F3 && key->key() != Qt::Key_F4) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!watched->isWidgetType() || form_.news() == nullptr) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    const bool ours = window == &form_ || (qobject_cast<AnswerDialog*>(window) != nullptr &&
                                           window->parentWidget() == &form_);
    if (!ours || !TakesInputNow(window)) return false;
    if (!key->isAutoRepeat()) {
      if (key->key() == Qt::Key_F3) {
        form_.news()->TellTime();
      } else {
        form_.news()->TellAgain();
      }
    }
    return true;
  }

  TForm1& form_;
};

}  // namespace

void InstallMainFormKeys(TForm1& form) {
  new MainFormKeys(form);
  new TimeKeys(form);
}

QString KeysGuide() {
  // A screen reader's desktop layout keeps the keypad's digits for itself.
  return QCoreApplication::translate(
      "daradazev::MainFormKeys",
      "Keys: F2 Start. 1 to 4 the words, 5 the bonus letters, with the digits above "
      "the letters. F3 the time left and the scores, also in an answer window. F4 the "
      "last news again. F1 Help File. Tab Game Play.");
}

}  // namespace daradazev
