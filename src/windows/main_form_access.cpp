// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form_access.h"

#include <initializer_list>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include "platform/controls/accessibility.h"
#include "platform/controls/panel.h"
#include "windows/game_label.h"
#include "windows/main_form.h"

namespace daradazev {
namespace {

// Set on a label whose text is read as part of its heading's name.
constexpr const char* FoldedProperty = "daradazevFolded";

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

QAccessibleInterface* MainFormFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(TForm1::staticMetaObject.className()) && object != nullptr) {
    return new MainFormAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// Keeps the names of the clock and the two scores in step with the labels.
class ReadTogether : public QObject {
 public:
  explicit ReadTogether(TForm1& form) : QObject(&form), form_(form) {
    // One refresh for all the labels a tick or a score rewrites: the reader
    // never sees a half-written time such as 05:59 on a minute's wrap.
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &ReadTogether::refresh);
    for (TLabel* value : {form.Label15, form.Label17, form.Label16, form.Label3, form.Label6}) {
      value->setProperty(FoldedProperty, true);
      // A label with a name of its own does not announce each new text.
      value->setAccessibleName(QStringLiteral(" "));
      connect(value, &TLabel::captionChanged, &refresh_, qOverload<>(&QTimer::start));
    }
    refresh();
  }

 private:
  void refresh() {
    Rename(form_.Label1, form_.Label1->text() + form_.Label15->text() + form_.Label17->text() +
                             form_.Label16->text());
    Rename(form_.Label2, form_.Label2->text() + QStringLiteral(": ") + form_.Label3->text());
    Rename(form_.Label4, form_.Label4->text() + QStringLiteral(": ") + form_.Label6->text());
  }

  static void Rename(TLabel* heading, const QString& name) { heading->setReadName(name); }

  TForm1& form_;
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

void ExposeMainForm(TForm1& form) {
  new ReadTogether(form);
  // The elements that appear mid-game.
  for (QWidget* w : std::initializer_list<QWidget*>{form.Label18, form.Label19, form.Label20,
                                                   form.Label21, form.Label9, form.Panel7,
                                                   form.Label5, form.Label11, form.Label14}) {
    new AnnounceWhenShown(w);
  }
}

}  // namespace daradazev
