// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives modal windows from outside: a test lists what it expects to come
// up (by object name) and what to do in it; the script waits for each in
// turn while the code under test sits in its modal loops.

#include <deque>
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace daradazev::test {

class ModalScript : public QObject {
 public:
  using Action = std::function<void(QWidget*)>;

  explicit ModalScript(int stallLimitMs = 20000) : stallLimitMs_(stallLimitMs) {}

  // `action` runs on the modal window named `name` once it is the topmost.
  ModalScript& then(const QString& name, Action action) {
    steps_.push_back({name, std::move(action)});
    if (!running_) start();
    return *this;
  }

  bool done() const { return steps_.empty(); }
  // What came up that the script was not waiting for, or what never came.
  const QStringList& problems() const { return problems_; }
  // Every text shown in a message box the script handled, in order.
  const QStringList& texts() const { return texts_; }

 private:
  struct Step {
    QString name;
    Action action;
  };

  void start() {
    running_ = true;
    sinceProgress_.start();
    schedule();
  }

  // Each poll is a fresh single-shot timer, so polling goes on inside the
  // nested modal loops that an action opens.
  void schedule() { QTimer::singleShot(10, this, [this] { poll(); }); }

  void poll() {
    if (steps_.empty()) {
      running_ = false;
      return;
    }
    schedule();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal->objectName() == steps_.front().name) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      sinceProgress_.restart();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) texts_ << box->text();
      step.action(modal);
      return;
    }
    if (sinceProgress_.elapsed() > stallLimitMs_) {
      // Give up rather than hang the test: end whatever is open.
      problems_ << QStringLiteral("waited in vain for %1 (open: %2)")
                       .arg(steps_.front().name,
                            modal != nullptr ? modal->objectName() : QStringLiteral("nothing"));
      steps_.clear();
      while (QWidget* open = QApplication::activeModalWidget()) open->hide();
    }
  }

  std::deque<Step> steps_;
  QStringList problems_;
  QStringList texts_;
  QElapsedTimer sinceProgress_;
  int stallLimitMs_;
  bool running_ = false;
};

// Common actions.
inline void PressButton(QWidget* box, QMessageBox::StandardButton which) {
  auto* mb = qobject_cast<QMessageBox*>(box);
  if (mb != nullptr && mb->button(which) != nullptr) mb->button(which)->click();
}
inline ModalScript::Action Ok() {
  return [](QWidget* w) { PressButton(w, QMessageBox::Ok); };
}
inline ModalScript::Action Yes() {
  return [](QWidget* w) { PressButton(w, QMessageBox::Yes); };
}
inline ModalScript::Action No() {
  return [](QWidget* w) { PressButton(w, QMessageBox::No); };
}
inline ModalScript::Action CloseBox() {
  return [](QWidget* w) { w->close(); };
}

}  // namespace daradazev::test
