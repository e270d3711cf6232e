// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/accessibility.h"

#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/group_box.h"
#include "platform/controls/hint.h"
#include "platform/controls/label3d.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"

namespace daradazev {
namespace {

// Dynamic property names kept on widgets: the shortcut is written by SetAccessibleShortcut and
// read by keyBindingsForAction, and the label link is written on the label by LabelWith and read
// by relations().
constexpr const char* ShortcutProperty = "daradazevAccessibleShortcut";
constexpr const char* LabelForProperty = "daradazevLabelFor";

// Picked by ControlsFactory from the widget's class name; it decides both the role and which
// class's caption is read.
enum class Kind { Panel, StartButton, Picture, Title, Group };

// One interface for several control classes; every static_cast in it relies on the factory pairing
// each Kind with the class whose name matched.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* w, Kind kind) : QAccessibleWidget(w), kind_(kind) {}

  QAccessible::Role role() const override {
    switch (kind_) {
      case Kind::StartButton:
      case Kind::Picture:
        return QAccessible::Button;
      case Kind::Title:
        return QAccessible::StaticText;
      case Kind::Group:
        return QAccessible::Grouping;
      case Kind::Panel:
        break;
    }
    auto* panel = static_cast<TPanel*>(widget());
    // A panel that answers clicks is presented as a button, whatever its caption.
    if (panel->answersClicks()) return QAccessible::Button;
    // A band is only the frame around other elements; a panel with text
    // (the word shown in an answer dialog) is read as text.
    return panel->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    const QWidget* w = widget();
    if (t == QAccessible::Name) {
      // An explicit accessible name, such as one LabelWith sets, wins over the caption.
      if (!w->accessibleName().isEmpty()) return w->accessibleName();
      return caption();
    }
    if (t == QAccessible::Description) {
      if (!w->accessibleDescription().isEmpty()) return w->accessibleDescription();
      // A picture's hint already is its name.
      return kind_ == Kind::Picture ? QString() : Hint(w);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // role() is asked afresh each time, so a panel that starts answering clicks stops being
    // reported read-only.
    if (role() == QAccessible::StaticText) s.readOnly = true;
    return s;
  }

  QStringList actionNames() const override {
    // As with the mouse: no press on a disabled or hidden element.
    const QWidget* w = widget();
    if (role() == QAccessible::Button && w->isEnabled() && w->isVisible()) return {pressAction()};
    return {};
  }

  void doAction(const QString& action) override {
    // The modal rule is checked here for an immediate refusal and again when the queued call runs.
    if (action != pressAction() || role() != QAccessible::Button) return;
    if (!TakesInputNow(widget())) return;
    // Later, from the event loop: the click may open a modal dialog, and the
    // caller (a screen reader waiting on the accessibility bus) must get its
    // answer now rather than when that dialog closes. A dialog may have come
    // up meanwhile, so the rule is asked again then.
    QPointer<QWidget> w(widget());
    // The QPointer becomes null if the widget is deleted before the event loop reaches the call,
    // and invoking "click" by name does nothing on a class with no such invokable method.
    QMetaObject::invokeMethod(
        w.data(),
        [w] {
          if (w && TakesInputNow(w)) QMetaObject::invokeMethod(w.data(), "click");
        },
        Qt::QueuedConnection);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QString key = AccessibleShortcut(widget());
    // An empty stored shortcut gives no binding, as does any action other than press.
    if (action != pressAction() || key.isEmpty()) return {};
    return {key};
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
      // Held as a QPointer, so a labelled widget that has since been destroyed adds no relation.
      const auto labelled = widget()->property(LabelForProperty).value<QPointer<QWidget>>();
      if (labelled) {
        if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(labelled.data())) {
          found.append({other, QAccessible::Labelled});
        }
      }
    }
    return found;
  }

 private:
  QString caption() const {
    const QWidget* w = widget();
    switch (kind_) {
      // Each kind reads its caption from its own class; a picture has no caption, so its hint
      // stands in.
      case Kind::Panel: return static_cast<const TPanel*>(w)->caption();
      case Kind::StartButton: return static_cast<const TdsButton*>(w)->caption();
      case Kind::Picture: return Hint(w);
      case Kind::Title: return static_cast<const TLabel3D*>(w)->caption();
      case Kind::Group: return static_cast<const TGroupBox*>(w)->caption();
    }
    return {};
  }

  Kind kind_;
};

// A push button with a picture, read as Qt reads a push button, whose press
// action keeps the rule of the keys and the mouse: nothing is pressed behind
// an open dialog.
class PushButtonAccessible : public QAccessibleWidget {
 public:
  // The role is fixed at Button; text and state come from the QPushButton itself.
  explicit PushButtonAccessible(QPushButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!button()->accessibleName().isEmpty()) return button()->accessibleName();
      // Without an explicit name, the button's text is read with its mnemonic marks removed.
      return Stripped(button()->text());
    }
    if (t == QAccessible::Accelerator) {
      // The key that the text's single ampersand marks, e.g. "&Yes" gives the Alt+Y sequence in
      // native text.
      return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    if (button()->isDefault()) s.defaultButton = true;
    if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    // Press is listed first, and only while the button is enabled, ahead of the base class's own
    // actions.
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // Unlike ControlAccessible, nothing is queued here: animateClick shows the press and delivers
    // the click afterwards.
    if (widget()->isEnabled() && TakesInputNow(widget())) button()->animateClick();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction()) return QAccessibleWidget::keyBindingsForAction(action);
    const QKeySequence key = QKeySequence::mnemonic(button()->text());
    if (key.isEmpty()) return {};
    return {key.toString(QKeySequence::NativeText)};
  }

 private:
  // The factory creates this interface only for TBitBtn, passed in as a QPushButton.
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

  // "&Yes" is read "Yes"; "&&" is one ampersand.
  static QString Stripped(const QString& text) {
    QString out;
    // Traced on "A&&B&c": A is kept, the "&&" pair yields one "&", B is kept, the lone "&" before
    // c is dropped, giving "A&Bc"; a trailing lone "&" also vanishes.
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text.at(i) == QLatin1Char('&')) {
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) out += text.at(++i);
        continue;
      }
      out += text.at(i);
    }
    return out;
  }
};

// Returning null for non-widgets and unknown class names leaves Qt to find another interface.
QAccessibleInterface* ControlsFactory(const QString& key, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  const auto kindOf = [&key]() -> std::optional<Kind> {
    if (key == QLatin1String(TPanel::staticMetaObject.className())) return Kind::Panel;
    if (key == QLatin1String(TdsButton::staticMetaObject.className())) return Kind::StartButton;
    if (key == QLatin1String(TImage::staticMetaObject.className())) return Kind::Picture;
    if (key == QLatin1String(TLabel3D::staticMetaObject.className())) return Kind::Title;
    if (key == QLatin1String(TGroupBox::staticMetaObject.className())) return Kind::Group;
    return std::nullopt;
  };
  // Our push buttons: Qt's own interface would press them behind a dialog.
  if (key == QLatin1String(TBitBtn::staticMetaObject.className())) {
    return new PushButtonAccessible(static_cast<QPushButton*>(object));
  }
  const std::optional<Kind> kind = kindOf();
  return kind ? new ControlAccessible(w, *kind) : nullptr;
}

void InstallControlsFactory() { QAccessible::installFactory(ControlsFactory); }
// Installs the factory during static initialisation, before any widget can be asked for its
// interface.
Q_CONSTRUCTOR_FUNCTION(InstallControlsFactory)

}  // namespace

void NotifyNameChanged(QWidget* w) {
  // A widget with an explicit accessible name is read by that name, so a caption change alters
  // nothing a reader hears.
  if (!w->accessibleName().isEmpty()) return;
  QAccessibleEvent event(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

bool TakesInputNow(const QWidget* w) {
  const QWidget* modal = QApplication::activeModalWidget();
  // With no modal widget open, every widget takes input; otherwise only widgets inside the modal
  // widget's own window do.
  return modal == nullptr || modal == w->window();
}

void SetAccessibleShortcut(QWidget* w, const QString& key) { w->setProperty(ShortcutProperty, key); }

QString AccessibleShortcut(const QWidget* w) { return w->property(ShortcutProperty).toString(); }

void LabelWith(QWidget* labelled, TPanel* label, std::function<QString(const QString&)> spoken) {
  // With no function given, the caption is spoken unchanged.
  if (!spoken) spoken = [](const QString& caption) { return caption; };
  // A QPointer is stored, so the label stops reporting the relation once the labelled widget is
  // gone.
  label->setProperty(LabelForProperty, QVariant::fromValue(QPointer<QWidget>(labelled)));
  labelled->setAccessibleName(spoken(label->caption()));
  // Giving labelled as the context ends the connection when it is destroyed, so the lambda never
  // touches a deleted widget.
  QObject::connect(label, &TPanel::captionChanged, labelled,
                   [labelled, spoken](const QString& caption) {
                     labelled->setAccessibleName(spoken(caption));
                   });
}

}  // namespace daradazev
