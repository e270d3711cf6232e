// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the drawing controls, and how their
// press action and click() stand to a click with the mouse.

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/controls/accessibility.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/group_box.h"
#include "platform/controls/hint.h"
#include "platform/controls/label3d.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "test_main.h"

using namespace daradazev;

namespace {

// Returns the interface Qt keeps for the object; the tests use it without a null check, so every
// control they query must have one.
QAccessibleInterface* Acc(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A control of each kind on one shown window.
struct Controls {
  // Parent of every control below: the window owns and deletes them, so each test that builds a
  // Controls gets a fresh set and nothing carries over between rows.
  QWidget window;
  // Differs from withText by a connected clicked signal and a hint; the role table expects Button
  // here but StaticText there.
  TPanel* listened = new TPanel(&window);
  TPanel* withText = new TPanel(&window);
  // No caption, no hint and no receiver: the table expects the Pane role with an empty name and
  // description.
  TPanel* empty = new TPanel(&window);
  TdsButton* start = new TdsButton(QStringLiteral("Start"), &window);
  // Built with an empty picture name and no caption; the table expects its hint, not a caption, as
  // its accessible name.
  TImage* picture = new TImage(QString(), &window);
  TLabel3D* title = new TLabel3D(QStringLiteral("Bonus Round"), &window);
  TGroupBox* group = new TGroupBox(QStringLiteral("Words"), &window);
  Controls() {
    // The receiver does nothing; only the existence of the connection matters to the tests, which
    // expect a press action and the Button role from this panel alone.
    QObject::connect(listened, &TPanel::clicked, &window, [] {});
    listened->setCaption(QStringLiteral("TKROS"));
    // The table still expects this text as the description even though the hint is not shown.
    SetHint(listened, QStringLiteral("Click to Solve"));  // hint state off
    withText->setCaption(QStringLiteral("NREHO"));
    SetHint(start, QStringLiteral("Click to begin round"));
    // With the hint shown, the button's hint becomes its description, while the picture's hint
    // becomes its name.
    SetHintShown(start, true);
    SetHint(picture, QStringLiteral("Help File"));
    SetHintShown(picture, true);
    // Shown so that the hidden and disabled rows of pressActsAsAClick start from a visible,
    // enabled control.
    window.show();
  }
  // Maps the names used in the data tables to controls; an unknown name gives nullptr, which the
  // tests would dereference, so every row must use one of these seven names.
  QWidget* byName(const QString& name) {
    const QList<QPair<QString, QWidget*>> all = {
        {"listened", listened}, {"withText", withText}, {"empty", empty}, {"start", start},
        {"picture", picture},   {"title", title},       {"group", group}};
    for (const auto& [n, w] : all) {
      if (n == name) return w;
    }
    return nullptr;
  }
};

}  // namespace

class ControlAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void rolesNamesDescriptions_data() {
    QTest::addColumn<QString>("control");
    // Roles are stored as int: QAccessible::Role is not a registered test column type, and the
    // test casts back to int to compare.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("panel answering clicks") << "listened" << int(QAccessible::Button) << "TKROS"
                                            << "Click to Solve";
    QTest::newRow("panel with text") << "withText" << int(QAccessible::StaticText) << "NREHO" << "";
    QTest::newRow("empty panel") << "empty" << int(QAccessible::Pane) << "" << "";
    QTest::newRow("start button") << "start" << int(QAccessible::Button) << "Start"
                                  << "Click to begin round";
    QTest::newRow("picture") << "picture" << int(QAccessible::Button) << "Help File" << "";
    QTest::newRow("raised title") << "title" << int(QAccessible::StaticText) << "Bonus Round" << "";
    QTest::newRow("group box") << "group" << int(QAccessible::Grouping) << "Words" << "";
  }
  void rolesNamesDescriptions() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // A new Controls for each row, so the name and description overrides set at the end cannot
    // reach the next row.
    Controls c;
    QAccessibleInterface* iface = Acc(c.byName(control));
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(!iface->state().focusable);
    // Only StaticText roles are read-only; buttons, the pane and the group box are not.
    QCOMPARE(bool(iface->state().readOnly), role == QAccessible::StaticText);
    // A name or description set on the widget wins.
    c.byName(control)->setAccessibleName(QStringLiteral("named"));
    c.byName(control)->setAccessibleDescription(QStringLiteral("described"));
    // The interface fetched before the overrides is read again, so the overrides must show through
    // an interface that already exists.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("named"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("described"));
  }

  // The press action and click() do what a click does, and nothing where a
  // click does nothing.
  void pressActsAsAClick_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("clicks");
    // Nine rows: each clickable control enabled, disabled and hidden; only the enabled rows expect
    // a click.
    for (const char* control : {"listened", "start", "picture"}) {
      QTest::addRow("%s enabled", control) << control << "enabled" << true;
      QTest::addRow("%s disabled", control) << control << "disabled" << false;
      QTest::addRow("%s hidden", control) << control << "hidden" << false;
    }
  }
  void pressActsAsAClick() {
    QFETCH(QString, control);
    QFETCH(QString, condition);
    QFETCH(bool, clicks);
    Controls c;
    QWidget* w = c.byName(control);
    // The condition is applied before the spy and the action interface are taken, so the listed
    // action names already reflect it.
    if (condition == "disabled") w->setEnabled(false);
    if (condition == "hidden") w->hide();
    // The string-based SIGNAL form works across the three unrelated classes behind a QWidget
    // pointer; each must declare a clicked() signal.
    QSignalSpy clicked(w, SIGNAL(clicked()));
    QAccessibleActionInterface* action = Acc(w)->actionInterface();
    QVERIFY(action != nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    // A disabled or hidden control does not list the press action at all.
    QCOMPARE(action->actionNames().contains(press), clicks);
    // Called even when press is not listed, to show that it then does nothing.
    action->doAction(press);
    // Not at once: a click may open a modal dialog, and the caller of the
    // action must have its answer first.
    QCOMPARE(clicked.count(), 0);
    // Spinning the event loop for 20 ms lets the deferred click run.
    QTest::qWait(20);
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
    // Invoked through the meta-object, so click must be a slot or invokable on each class; with a
    // direct call the count is checked at once, with no wait.
    QVERIFY(QMetaObject::invokeMethod(w, "click"));
    QCOMPARE(clicked.count(), clicks ? 2 : 0);
  }

  void noPressOnTexts() {
    Controls c;
    for (QWidget* w : {static_cast<QWidget*>(c.withText), static_cast<QWidget*>(c.title)}) {
      QAccessibleActionInterface* action = Acc(w)->actionInterface();
      // Either no action interface or one with an empty action list is accepted for static text.
      QVERIFY(action == nullptr || action->actionNames().isEmpty());
    }
  }

  void shortcutIsOfferedWithThePress() {
    Controls c;
    const QString press = QAccessibleActionInterface::pressAction();
    // The press action has no key binding until SetAccessibleShortcut sets one; the interface is
    // fetched again after setting it.
    QCOMPARE(Acc(c.start)->actionInterface()->keyBindingsForAction(press), QStringList());
    SetAccessibleShortcut(c.start, QStringLiteral("F2"));
    QCOMPARE(Acc(c.start)->actionInterface()->keyBindingsForAction(press), QStringList{"F2"});
  }

  void panelLabelsAnotherWidget() {
    Controls c;
    auto* edit = new QLineEdit(&c.window);
    // After LabelWith the edit's name follows the panel's caption, including captions set later,
    // as the next two checks show.
    LabelWith(edit, c.withText);
    QCOMPARE(Acc(edit)->text(QAccessible::Name), QStringLiteral("NREHO"));
    c.withText->setCaption(QStringLiteral("CHIFN"));
    QCOMPARE(Acc(edit)->text(QAccessible::Name), QStringLiteral("CHIFN"));
    // The panel must list exactly one Labelled relation, and it must point at the edit.
    const auto relations = Acc(c.withText)->relations(QAccessible::Labelled);
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.first().first->object(), static_cast<QObject*>(edit));
    QCOMPARE(relations.first().second, QAccessible::Labelled);
  }
};

DARADAZEV_TEST_MAIN(ControlAccessibilityTest)
#include "test_control_accessibility.moc"
