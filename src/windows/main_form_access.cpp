// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include "platform/controls/accessibility.h"
#include "platform/controls/panel.h"
#include "windows/game_label.h"

namespace daradazev {
namespace {

// Set on a label whose text is read as part of its heading's name.
constexpr const char* FoldedProperty = "daradazevFolded";
// Set on the game screen's window.
constexpr const char* GameScreenProperty = "daradazevGameScreen";

bool Folded(const QObject* o) { return o->property(FoldedProperty).toBool(); }

// The main window, listing its elements without the folded value labels.
class MainFormAccessible : public QAccessibleWidget {
 public:
  explicit MainFormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

  int childCount() const override { return int(listed().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = listed();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
    return int(listed().indexOf(static_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> listed() const {
    QList<QWidget*> children;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && !Folded(w)) children.append(w);
    }
    return children;
  }
};

QAccessibleInterface* MainFormFactory(const QString&, QObject* object) {
  if (object != nullptr && object->isWidgetType() && object->property(GameScreenProperty).toBool()) {
    return new MainFormAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// Keeps the names of the clock and the two scores in step with the labels.
class ReadTogether : public QObject {
 public:
  ReadTogether(QWidget* window, const QList<ReadAsOne>& texts) : QObject(window), texts_(texts) {
    // One refresh for all the labels a tick or a score rewrites: the reader
    // never sees a half-written time such as 05:59 on a minute's wrap.
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &ReadTogether::refresh);
    for (const ReadAsOne& text : texts_) {
      for (TLabel* value : text.values) {
        value->setProperty(FoldedProperty, true);
        // A label with a name of its own does not announce each new text.
        value->setAccessibleName(QStringLiteral(" "));
        connect(value, &TLabel::captionChanged, &refresh_, qOverload<>(&QTimer::start));
      }
    }
    refresh();
  }

 private:
  void refresh() {
    for (const ReadAsOne& text : texts_) {
      QString name = text.heading->text() + text.joint;
      for (const TLabel* value : text.values) name += value->text();
      text.heading->setReadName(name);
    }
  }

  const QList<ReadAsOne> texts_;
  QTimer refresh_;
};

// As the program loads, before the main window exists: Qt keeps the first
// interface it makes for a widget.
void InstallMainFormFactory() { QAccessible::installFactory(MainFormFactory); }
Q_CONSTRUCTOR_FUNCTION(InstallMainFormFactory)

// Announces an element anew each time it is shown. Qt's bridge reports only
// that it is showing, and a screen reader that met it hidden keeps it "not
// visible" (Orca 43 leaves it out of its review of the screen); an element
// announced as new is read afresh.
class AnnounceWhenShown : public QObject {
 public:
  explicit AnnounceWhenShown(QWidget* w) : QObject(w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && QAccessible::isActive()) {
      // Gone under its old identity, whose states the reader keeps, and
      // come under a new one, which it reads afresh.
      if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(watched)) {
        QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
      }
      QAccessibleEvent created(watched, QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&created);
    }
    return false;
  }
  // Qt's cache keeps a small watch on the element's end for each identity
  // it gave it (a few hundred bytes a round, and only while a screen reader
  // runs); Qt offers no public way to drop them, and they go with the
  // element.
};

}  // namespace

void PresentAsGameScreen(QWidget* window) { window->setProperty(GameScreenProperty, true); }

void ExposeGameScreen(QWidget* window, const QList<ReadAsOne>& texts, const QList<QWidget*>& appearing) {
  new ReadTogether(window, texts);
  for (QWidget* w : appearing) new AnnounceWhenShown(w);
}

}  // namespace daradazev
