// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the game, asked through Qt's
// accessibility interfaces of the real windows, as the AT-SPI bridge asks.

#include <functional>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/services/threaded_timer.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

QAccessibleInterface* Acc(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString Name(QObject* o) { return Acc(o)->text(QAccessible::Name); }

// Every interface a screen reader reaches from `root` by walking children.
QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all{root};
  for (int i = 0; i < all.size(); ++i) {
    for (int c = 0; c < all[i]->childCount(); ++c) {
      if (QAccessibleInterface* child = all[i]->child(c)) all.append(child);
    }
  }
  return all;
}

ModalScript::Action Answer(const QString& text) {
  return [text](QWidget* w) {
    auto* dialog = qobject_cast<AnswerDialog*>(w);
    QTest::keyClicks(dialog->Edit1, text);
    dialog->BitBtn1->click();
  };
}

// What one element should read like. An empty description is not checked.
struct Expected {
  const char* element;
  QAccessible::Role role;
  QString name;
  QString description;
  bool enabled;
  bool showing;
};

enum class Stage { BeforeStart, InRound, AfterRightAnswer, BonusRound };

}  // namespace

Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(QList<Expected>)

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;

  static void ExpectPlayed(const ModalScript& script) {
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
  }

  // Plays the game up to `stage` through its real widgets.
  void PlayTo(TForm1& form, Stage stage) {
    if (stage == Stage::BeforeStart) return;
    // Start is pressed the way a screen reader presses it: its action.
    QAccessibleActionInterface* start = Acc(form.dsButton1)->actionInterface();
    QVERIFY(start != nullptr);
    QCOMPARE(start->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    start->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!form.dsButton1->isEnabled());
    for (int tick = 0; tick < 3; ++tick) form.ThreadedTimer1Timer();
    if (stage == Stage::InRound) return;
    const int solved = stage == Stage::AfterRightAnswer ? 1 : 4;
    for (int slot = 1; slot <= solved; ++slot) {
      ModalScript script;
      script.then(QStringLiteral("Form%1").arg(slot + 1), Answer(TypedAnswer(slot)));
      if (slot == 4) script.then("InformationBox", Ok());
      std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1]->click();
      ExpectPlayed(script);
    }
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  void elementsRead_data() {
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QList<Expected>>("expected");
    using R = QAccessible::Role;
    const QString solve = QStringLiteral("Click to Solve");
    const QString begin = QStringLiteral("Click to begin round");
    // What never changes in a round.
    const QList<Expected> always = {
        {"Image1", R::Button, "Help File", "", true, true},
        {"Image2", R::Button, "Web Support Site", "", true, true},
        {"Label3D1", R::StaticText, "Daradazev", "", true, true},
        {"Label3D2", R::StaticText, "Bonus Round", "", true, true},
        {"GroupBox1", R::Grouping, "Daradazev", "", true, true},
        {"BitBtn2", R::Button, "Exit", "", true, true},
        {"BitBtn3", R::Button, "Game Play", "", true, true},
    };
    QTest::newRow("before Start")
        << Stage::BeforeStart
        << always + QList<Expected>{
               {"dsButton1", R::Button, "Start", begin, true, true},
               {"Label1", R::StaticText, "Time Left: 05:00", "", true, true},
               {"Label2", R::StaticText, "Your Score: 00", "", true, true},
               {"Label4", R::StaticText, "Overall Score: 0", "", true, true},
               {"Panel3", R::Button, "", solve, false, true},
               {"Panel4", R::Button, "", solve, false, true},
               {"Panel5", R::Button, "", solve, false, true},
               {"Panel6", R::Button, "", solve, false, true},
               {"Label18", R::StaticText, "WRONG", "", true, false},
               {"Label21", R::StaticText, "WRONG", "", true, false},
               {"Panel7", R::Button, "", solve, true, false},
               {"Label9", R::StaticText, "Now, unscramble the letters: ", "", true, false},
               {"Label14", R::StaticText, "<Phrase goes here>", "", true, false},
           };
    QTest::newRow("during a round")
        << Stage::InRound
        << always + QList<Expected>{
               // The hint is off now, but it still tells what the button is for.
               {"dsButton1", R::Button, "Start", begin, false, true},
               {"Label1", R::StaticText, "Time Left: 04:57", "", true, true},
               {"Panel3", R::Button, "S1", solve, true, true},
               {"Panel4", R::Button, "S3", solve, true, true},
               {"Panel5", R::Button, "S5", solve, true, true},
               {"Panel6", R::Button, "S7", solve, true, true},
               {"Label18", R::StaticText, "WRONG", "", true, false},
               {"Panel7", R::Button, "", solve, true, false},
           };
    QTest::newRow("after a right answer")
        << Stage::AfterRightAnswer
        << always + QList<Expected>{
               {"Panel3", R::Button, "W1", solve, false, true},
               {"Panel4", R::Button, "S3", solve, true, true},
               {"Label18", R::StaticText, "CORRECT", "", true, true},
               {"Label19", R::StaticText, "WRONG", "", true, false},
               {"Label2", R::StaticText, "Your Score: 25", "", true, true},
               {"Label4", R::StaticText, "Overall Score: 25", "", true, true},
           };
    QTest::newRow("in the bonus round")
        << Stage::BonusRound
        << always + QList<Expected>{
               {"Panel6", R::Button, "W7", solve, false, true},
               {"Label21", R::StaticText, "CORRECT", "", true, true},
               {"Label2", R::StaticText, "Your Score: 100", "", true, true},
               {"Label9", R::StaticText, "Now, unscramble the letters: ", "", true, true},
               {"Panel7", R::Button, "L1", solve, true, true},
               {"Label11", R::StaticText, "Phrase: ", "", true, true},
               {"Label14", R::StaticText, "Clue 1", "", true, true},
               {"Label5", R::StaticText, "WRONG", "", true, false},
           };
  }
  void elementsRead() {
    QFETCH(Stage, stage);
    QFETCH(QList<Expected>, expected);
    TForm1 form;
    form.show();
    PlayTo(form, stage);
    QCoreApplication::processEvents();  // the names of the clock and scores follow at once

    const QList<QAccessibleInterface*> tree = Tree(Acc(&form));
    for (const Expected& e : expected) {
      const QString element = QString::fromLatin1(e.element);
      auto* w = form.findChild<QWidget*>(element);
      QVERIFY2(w != nullptr, e.element);
      QAccessibleInterface* iface = Acc(w);
      QVERIFY2(tree.contains(iface), e.element);
      QCOMPARE(iface->role(), e.role);
      QCOMPARE(iface->text(QAccessible::Name), e.name);
      if (!e.description.isEmpty()) QCOMPARE(iface->text(QAccessible::Description), e.description);
      const QAccessible::State state = iface->state();
      QVERIFY2(state.disabled == !e.enabled, e.element);
      QVERIFY2(state.invisible == !e.showing, e.element);
      if (e.role == QAccessible::StaticText) QVERIFY2(state.readOnly, e.element);
      // Only Exit and Game Play take the focus, as on screen.
      const bool focusable = element == "BitBtn2" || element == "BitBtn3";
      QVERIFY2(bool(state.focusable) == focusable, e.element);
      // A button can be pressed while it is enabled and shown.
      if (e.role == QAccessible::Button && !focusable) {
        QAccessibleActionInterface* action = iface->actionInterface();
        QVERIFY2(action != nullptr, e.element);
        QCOMPARE(action->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 e.enabled && e.showing);
      }
    }
    // The clock and the scores are one text each: their value labels are
    // not listed on their own.
    for (QWidget* folded : {static_cast<QWidget*>(form.Label15), static_cast<QWidget*>(form.Label16),
                            static_cast<QWidget*>(form.Label17), static_cast<QWidget*>(form.Label3),
                            static_cast<QWidget*>(form.Label6)}) {
      QVERIFY2(!tree.contains(Acc(folded)), qPrintable(folded->objectName()));
    }
    // Every element the reader finds is one of ours, with its role: no
    // nameless stand-ins but the two gradient fills.
    for (QAccessibleInterface* iface : tree) {
      if (iface->role() == QAccessible::Client) {
        QVERIFY2(iface->object()->objectName().startsWith("Gradient"),
                 qPrintable(iface->object()->objectName()));
      }
    }
  }

  void keysAreOfferedWithTheActions() {
    TForm1 form;
    form.show();
    const QList<QPair<QWidget*, QString>> keys = {
        {form.dsButton1, "F2"}, {form.Panel3, "1"}, {form.Panel4, "2"}, {form.Panel5, "3"},
        {form.Panel6, "4"},     {form.Panel7, "5"}, {form.Image1, "F1"}};
    for (const auto& [w, key] : keys) {
      QAccessibleActionInterface* action = Acc(w)->actionInterface();
      QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
               QStringList{key});
    }
  }

  void dialogsRead() {
    TForm1 form;
    form.show();
    PlayTo(form, Stage::BonusRound);
    QString panelName, editName, editDescription;
    QAccessible::Role panelRole = QAccessible::NoRole;
    bool panelLabelsEdit = false;
    QStringList boxTexts;
    auto readBox = [&](QWidget* w) {
      // The box reads its text: some element of it carries the message.
      auto* box = qobject_cast<QMessageBox*>(w);
      for (QAccessibleInterface* iface : Tree(Acc(w))) {
        if (iface->text(QAccessible::Name) == box->text() ||
            iface->text(QAccessible::Value) == box->text()) {
          boxTexts << box->text();
          break;
        }
      }
    };
    ModalScript script;
    script.then("Form6", [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      QAccessibleInterface* panel = Acc(dialog->Panel1);
      panelRole = panel->role();
      panelName = panel->text(QAccessible::Name);
      QAccessibleInterface* edit = Acc(dialog->Edit1);
      editName = edit->text(QAccessible::Name);
      editDescription = edit->text(QAccessible::Description);
      for (const auto& [other, relation] : panel->relations(QAccessible::Labelled)) {
        panelLabelsEdit = panelLabelsEdit || other->object() == dialog->Edit1;
      }
      Answer(QStringLiteral("answer 1"))(w);
    });
    script.then("InformationBox", [&](QWidget* w) {
      readBox(w);
      Ok()(w);
    });
    script.then("ConfirmationBox", [&](QWidget* w) {
      readBox(w);
      Yes()(w);
    });
    form.Panel7->click();
    ExpectPlayed(script);
    QCOMPARE(panelRole, QAccessible::StaticText);
    QCOMPARE(panelName, QStringLiteral("L1"));
    QCOMPARE(editName, QStringLiteral("L1"));
    QCOMPARE(editDescription, QStringLiteral("Enter your answer in box"));
    QVERIFY(panelLabelsEdit);
    QCOMPARE(boxTexts, (QStringList{"A Perfect Score of 250!!!", "Would you like to play again?"}));
  }

  // The clock's text changes every second. It is read as one text, which
  // follows every tick, and never by a transient half-written time (05:59
  // on a minute's wrap). Its value labels carry a fixed name of their own,
  // so they announce nothing as their text changes; and the clock never has
  // the focus, so a reader does not speak its changes. What the running
  // clock sends over the bridge is checked in the screen_reader test.
  void clockReadsAsOneText() {
    TForm1 form;
    form.show();
    PlayTo(form, Stage::InRound);
    QCoreApplication::processEvents();
    QStringList names;
    for (int tick = 0; tick < 70; ++tick) {  // across a minute's wrap
      form.ThreadedTimer1Timer();
      QCoreApplication::processEvents();
      names << Name(form.Label1);
    }
    QCOMPARE(names.first(), QStringLiteral("Time Left: 04:56"));
    QCOMPARE(names.at(55), QStringLiteral("Time Left: 04:01"));
    QCOMPARE(names.at(56), QStringLiteral("Time Left: 04:00"));
    QCOMPARE(names.at(57), QStringLiteral("Time Left: 03:59"));
    QCOMPARE(names.last(), QStringLiteral("Time Left: 03:47"));
    QCOMPARE(names.removeDuplicates(), 0);
    for (TLabel* value : {form.Label15, form.Label16, form.Label17, form.Label3, form.Label6}) {
      QVERIFY2(!value->accessibleName().isEmpty(), qPrintable(value->objectName()));
    }
    const QAccessible::State clock = Acc(form.Label1)->state();
    QVERIFY(!clock.focusable && !clock.focused);
    QCOMPARE(Acc(form.Label1)->role(), QAccessible::StaticText);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
