// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_keys.h"

#include <functional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/controls/accessibility.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "windows/answer_dialog.h"
#include "windows/main_form_news.h"

namespace daradazev {
namespace {

// One key of the game.
struct GameKey {
  int key;
  // As a screen reader offers it with the element's press action.
  QString name;
  // The element it presses; none for the keys that only speak.
  QWidget* element;
  std::function<void()> press;
  // Works in the answer windows too, where the letters are the answer's.
  bool inAnswerWindows;
};

class MainFormKeys : public QObject {
 public:
  MainFormKeys(QWidget& window, const KeyTargets& targets, MainFormNews& news)
      : QObject(&window), window_(window), exit_(targets.exit), news_(&news) {
    TdsButton* start = targets.start;
    TImage* help = targets.help;
    keys_ = {
        {Qt::Key_F2, QStringLiteral("F2"), start, [start] { start->click(); }, false},
        {Qt::Key_F1, QStringLiteral("F1"), help, [help] { help->click(); }, false},
        {Qt::Key_F3, QStringLiteral("F3"), nullptr, [this] { if (news_) news_->TellTime(); }, true},
        {Qt::Key_F4, QStringLiteral("F4"), nullptr, [this] { if (news_) news_->TellAgain(); }, true},
    };
    for (int slot = 1; slot <= int(targets.answers.size()); ++slot) {
      TPanel* panel = targets.answers[std::size_t(slot - 1)];
      keys_.push_back({Qt::Key_1 + slot - 1, QString::number(slot), panel, [panel] { panel->click(); }, false});
    }
    for (const GameKey& key : keys_) {
      if (key.element != nullptr) SetAccessibleShortcut(key.element, key.name);
    }
    // On the application: the keys of the answer windows come to it before
    // any window has them.
    qApp->installEventFilter(this);
  }
  ~MainFormKeys() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Exit by its own pointer: while the window is torn down its buttons
    // still get events, and the window's other parts are gone by then.
    if (exit_ != nullptr && watched == exit_) TellKeysOnce(event);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* pressed = static_cast<QKeyEvent*>(event);
    const GameKey* key = Find(pressed->key());
    if (key == nullptr) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (key->inAnswerWindows) {
      if (!Ours(widget->window())) return false;
    } else if (widget != &window_) {
      // Not before the focused button has had it.
      return false;
    }
    // The same rule as a screen reader's press: nothing behind an open dialog.
    if (!TakesInputNow(widget->window())) return false;
    const Qt::KeyboardModifiers modifiers = pressed->modifiers() & ~Qt::KeypadModifier;
    const bool digit = pressed->key() >= Qt::Key_1 && pressed->key() <= Qt::Key_5;
    // Keyboards such as AZERTY give the top row's digits with Shift only.
    if (modifiers != Qt::NoModifier && !(digit && modifiers == Qt::ShiftModifier)) return false;
    // A held key repeats; only its first press counts, so a key still held
    // when its dialog closes does not open it again. A spoken key's repeats
    // are its own all the same: they type nothing into an answer.
    if (pressed->isAutoRepeat()) return key->inAnswerWindows;
    key->press();
    return true;
  }

 private:
  const GameKey* Find(int key) const {
    for (const GameKey& k : keys_) {
      if (k.key == key) return &k;
    }
    return nullptr;
  }

  // The main window, or one of its answer windows.
  bool Ours(const QWidget* window) const {
    return window == &window_ ||
           (qobject_cast<const AnswerDialog*>(window) != nullptr && window->parentWidget() == &window_);
  }

  // Exit has the focus when the window opens: a screen reader tells the
  // overall score and the keys with it, that first time only. Afterwards
  // they are in the help, and the time key tells the scores.
  void TellKeysOnce(QEvent* event) {
    if (event->type() == QEvent::Show && !keysTold_ && news_) {
      exit_->setAccessibleDescription(news_->OverallReport() + QLatin1Char(' ') + KeysGuide());
    } else if (event->type() == QEvent::FocusOut && !exit_->accessibleDescription().isEmpty()) {
      keysTold_ = true;
      exit_->setAccessibleDescription(QString());
    }
  }

  QWidget& window_;
  // Gone before this is, as the window is torn down.
  const QPointer<QWidget> exit_;
  QPointer<MainFormNews> news_;
  std::vector<GameKey> keys_;
  bool keysTold_ = false;
};

}  // namespace

void InstallMainFormKeys(QWidget& window, const KeyTargets& targets, MainFormNews& news) {
  new MainFormKeys(window, targets, news);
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
