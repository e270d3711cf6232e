// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the game, asked through Qt's
// accessibility interfaces of the real windows, as the AT-SPI bridge asks.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/services/threaded_timer.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/game_label.h"
#include "windows/instructions.h"
#include "windows/main_form.h"
#include "windows/main_form_news.h"
#include "windows/spoken_notice.h"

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

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// Every accessibility event of the program, in the order sent, while it is
// installed in the place of the platform's bridge; accessibility is on
// meanwhile, as with a screen reader running (the platform's switch: Qt
// offers no other).
struct SentEvents {
  struct Sent {
    QObject* object;
    QAccessible::Event type;
  };
  static inline QList<Sent> sent;
  static void Record(QAccessibleEvent* event) { sent.append({event->object(), event->type()}); }
  int of(const QObject* o, QAccessible::Event type) const {
    return int(std::count_if(sent.cbegin(), sent.cend(),
                             [&](const Sent& s) { return s.object == o && s.type == type; }));
  }
  SentEvents() : previous_(QAccessible::installUpdateHandler(&Record)), wasActive_(QAccessible::isActive()) {
    sent.clear();
    Platform()->setActive(true);
  }
  ~SentEvents() {
    Platform()->setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    sent.clear();
  }
  SentEvents(const SentEvents&) = delete;
  SentEvents& operator=(const SentEvents&) = delete;

 private:
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }
  QAccessible::UpdateHandler previous_;
  bool wasActive_;
};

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

  // An element that appears mid-game is announced anew each time it is
  // shown with a screen reader running, under a new identity, however long
  // the game: the reader finds it showing, with its text, among the
  // window's elements; and its interface still goes with the element.
  void shownElementsReadAfresh_data() {
    QTest::addColumn<QString>("element");
    for (const char* e : {"Label18", "Label21", "Label9", "Panel7", "Label5", "Label11", "Label14"}) {
      QTest::newRow(e) << QString::fromLatin1(e);
    }
  }
  void shownElementsReadAfresh() {
    QFETCH(QString, element);
    auto form = std::make_unique<TForm1>();
    form->show();
    auto* w = form->findChild<QWidget*>(element);
    QVERIFY(w != nullptr);
    QVERIFY(!w->isVisible());
    SentEvents events;
    QVERIFY(QAccessible::isActive());
    QAccessibleInterface* met = Acc(w);  // the reader meets it hidden
    QVERIFY(met->state().invisible);
    const QString text = met->text(QAccessible::Name);
    QSet<QAccessible::Id> ids{QAccessible::uniqueId(met)};
    constexpr int kShows = 1000;
    for (int i = 0; i < kShows; ++i) {
      w->show();
      QAccessibleInterface* shown = Acc(w);
      ids << QAccessible::uniqueId(shown);
      if (i == 0 || i == kShows - 1) {
        QVERIFY(!shown->state().invisible);
        QCOMPARE(shown->text(QAccessible::Name), text);
        QVERIFY(Tree(Acc(form.get())).contains(shown));
      }
      w->hide();
    }
    QCOMPARE(ids.size(), kShows + 1);
    QCOMPARE(events.of(w, QAccessible::ObjectDestroyed), kShows);
    QCOMPARE(events.of(w, QAccessible::ObjectCreated), kShows);
    w->show();
    QAccessibleInterface* shown = Acc(w);
    QVERIFY(!shown->state().invisible);
    QVERIFY(Tree(Acc(form.get())).contains(shown));
    // The cache still learns of the element's end, and drops its interface.
    const QAccessible::Id last = QAccessible::uniqueId(shown);
    form.reset();
    QVERIFY(QAccessible::accessibleInterface(last) == nullptr);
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
    // The letters one by one too, and the clue the dialog itself does not show.
    QCOMPARE(editName, QStringLiteral("L1, L 1. Phrase: Clue 1"));
    QCOMPARE(editDescription, QStringLiteral("Enter your answer in box"));
    QVERIFY(panelLabelsEdit);
    QCOMPARE(boxTexts, (QStringList{"A Perfect Score of 250!!!", "Would you like to play again?"}));
  }

  // The clock's text changes every second. It is read as one text, which
  // follows every tick, and never by a transient half-written time (04:59
  // on a minute's wrap from 04:00): every name the clock takes is recorded. Its value labels carry a fixed name of
  // their own, so they announce nothing as their text changes; and the
  // clock never has the focus, so a reader does not speak its changes.
  void clockReadsAsOneText() {
    TForm1 form;
    form.show();
    PlayTo(form, Stage::InRound);
    QCoreApplication::processEvents();
    QCOMPARE(Name(form.Label1), QStringLiteral("Time Left: 04:57"));
    QStringList names;
    connect(form.Label1, &TLabel::readNameChanged, this,
            [&](const QString& name) { names << name; });
    QStringList expected;
    for (int tick = 0; tick < 70; ++tick) {  // from 04:56 across the wrap to 03:47
      form.ThreadedTimer1Timer();
      QCoreApplication::processEvents();
      const int left = 4 * 60 + 56 - tick;
      expected << QStringLiteral("Time Left: %1:%2")
                      .arg(left / 60, 2, 10, QLatin1Char('0'))
                      .arg(left % 60, 2, 10, QLatin1Char('0'));
    }
    QCOMPARE(names, expected);
    QCOMPARE(Name(form.Label1), expected.last());
    for (TLabel* value : {form.Label15, form.Label16, form.Label17, form.Label3, form.Label6}) {
      QVERIFY2(!value->accessibleName().isEmpty(), qPrintable(value->objectName()));
    }
    const QAccessible::State clock = Acc(form.Label1)->state();
    QVERIFY(!clock.focusable && !clock.focused);
    QCOMPARE(Acc(form.Label1)->role(), QAccessible::StaticText);
  }

  // A screen reader's press, while a dialog is open, does nothing behind
  // it, as the mouse and the keys do nothing there; in its own dialog it
  // works.
  void pressBehindAnOpenDialogDoesNothing_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("a word panel") << "Panel4" << "Form2";
    QTest::newRow("Start") << "dsButton1" << "Form7";
    QTest::newRow("Exit") << "BitBtn2" << "Form2";
    QTest::newRow("Game Play") << "BitBtn3" << "Form2";
    QTest::newRow("Exit under the Game Play window") << "BitBtn2" << "Form7";
  }
  void pressBehindAnOpenDialogDoesNothing() {
    QFETCH(QString, element);
    QFETCH(QString, dialog);
    TForm1 form;
    form.show();
    if (dialog == "Form2") PlayTo(form, Stage::InRound);
    auto* target = form.findChild<QWidget*>(element);
    QVERIFY(target != nullptr);
    const bool startEnabled = form.dsButton1->isEnabled();
    QStringList openedOver;
    bool ownPressOffered = false;
    ModalScript script;
    script.then(dialog, [&](QWidget* w) {
      QAccessibleActionInterface* action = Acc(target)->actionInterface();
      QVERIFY(action != nullptr);
      // Whatever was on its way would arrive within this wait: the press
      // is carried out from the event loop, a push button's after 100 ms.
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (top != nullptr && top != w && !openedOver.contains(top->objectName())) {
          openedOver << top->objectName();
          top->close();
        }
      });
      watch.start(10);
      action->doAction(QAccessibleActionInterface::pressAction());
      QTest::qWait(600);
      watch.stop();
      // The dialog's own button is pressed all the same.
      QPushButton* own = w->findChild<QPushButton*>(dialog == "Form2" ? "BitBtn2" : "BitBtn1");
      QVERIFY(own != nullptr);
      QAccessibleActionInterface* ownAction = Acc(own)->actionInterface();
      ownPressOffered = ownAction != nullptr &&
                        ownAction->actionNames().contains(QAccessibleActionInterface::pressAction());
      if (ownAction != nullptr) ownAction->doAction(QAccessibleActionInterface::pressAction());
    });
    if (dialog == "Form2") {
      form.Panel3->click();
    } else {
      form.BitBtn3->click();
    }
    ExpectPlayed(script);
    QVERIFY2(openedOver.isEmpty(), qPrintable(openedOver.join(", ")));
    QVERIFY(ownPressOffered);
    QVERIFY(!form.closing());
    QVERIFY(!fixture_->progressExists());
    QCOMPARE(form.dsButton1->isEnabled(), startEnabled);
    QCOMPARE(form.Label3->text(), QStringLiteral("00"));
    // Nothing is left over to happen once the dialog has gone.
    QTest::qWait(300);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!form.closing());
  }

  // What a play changed is told in words, through a notification that
  // appears as soon as the play is over, never while a message box is open.
  void playsAreTold_data() {
    QTest::addColumn<QString>("play");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("Start") << "start" << QStringList{"Time Left: 05:00. S1, S3, S5, S7"};
    QTest::newRow("a right answer")
        << "right" << QStringList{"Time Left: 05:00. S1, S3, S5, S7", "W1, CORRECT. Your Score: 25"};
    // A wrong answer names the scramble it was for.
    QTest::newRow("a wrong answer")
        << "wrong" << QStringList{"Time Left: 05:00. S1, S3, S5, S7", "S1, WRONG. Your Score: -17"};
    // The fourth result is told with the bonus message (see
    // roundEndsAreToldWithTheirBox); the letters once it is closed.
    QTest::newRow("the bonus begins")
        << "bonus"
        << QStringList{"Time Left: 05:00. S1, S3, S5, S7", "W1, CORRECT. Your Score: 25",
                       "W3, CORRECT. Your Score: 50", "W5, CORRECT. Your Score: 75",
                       "Now, unscramble the letters: L1. Phrase: Clue 1"};
    QTest::newRow("time-out, tried again")
        << "timeout"
        << QStringList{"Time Left: 05:00. S1, S3, S5, S7",
                       "The same words again. Time Left: 05:00. Your Score: 0. Overall Score: 0."};
    // The player is back in the answer window, and is told so.
    QTest::newRow("time-out over an answer window, tried again")
        << "timeout in dialog"
        << QStringList{"Time Left: 05:00. S1, S3, S5, S7",
                       "The same words again. Time Left: 05:00. Your Score: 0. Overall Score: 0. "
                       "The answer window is still open: its answer counts in this round."};
  }
  void playsAreTold() {
    QFETCH(QString, play);
    QFETCH(QStringList, told);
    TForm1 form;
    form.show();
    SpokenNotice* notice = form.news()->notice();
    ShowCounter shown(notice);
    QStringList spoken;
    QStringList openWhenSpoken;
    connect(notice, &SpokenNotice::announced, this, [&](const QString& text) {
      spoken << text;
      // Never while a message box is open; an answer window may be on its
      // way out, giving up the keyboard.
      if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          m != nullptr && m->clickedButton() == nullptr) {
        openWhenSpoken << m->objectName();
      }
    });
    const auto waitForTold = [&](int count) { QTRY_COMPARE_WITH_TIMEOUT(spoken.size(), count, 10000); };

    form.dsButton1->click();
    waitForTold(1);
    const auto answer = [&](int slot, const QString& typed, bool last) {
      ModalScript script;
      script.then(QStringLiteral("Form%1").arg(slot + 1), Answer(typed));
      if (last) script.then("InformationBox", Ok());
      std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1]->click();
      ExpectPlayed(script);
    };
    if (play == "right") answer(1, TypedAnswer(1), false);
    if (play == "wrong") answer(1, QStringLiteral("nothing"), false);
    if (play == "bonus") {
      for (int slot = 1; slot <= 4; ++slot) {
        answer(slot, TypedAnswer(slot), slot == 4);
        if (slot < 4) QCOMPARE(spoken.size(), slot + 1);  // at once, in the same turn
      }
    }
    if (play == "timeout") {
      form.game().State().MinutesLeft = 0;
      form.game().State().SecondsLeft = 1;
      ModalScript script;
      script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
      form.ThreadedTimer1Timer();
      ExpectPlayed(script);
    }
    if (play == "timeout in dialog") {
      ModalScript script;
      script.then("Form3", [&](QWidget*) {
        form.game().State().MinutesLeft = 0;
        form.game().State().SecondsLeft = 1;
        form.ThreadedTimer1Timer();
      });
      script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
      script.then("Form3", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
      form.Panel4->click();
      ExpectPlayed(script);
    }
    waitForTold(told.size());
    QTest::qWait(300);  // nothing more comes later
    QCOMPARE(spoken, told);
    QVERIFY2(openWhenSpoken.isEmpty(), qPrintable(openWhenSpoken.join(", ")));
    // Each appeared anew for the reader, read as a notification, and takes
    // no room on screen.
    QCOMPARE(shown.count(), told.size());
    QCOMPARE(Acc(notice)->role(), QAccessible::Notification);
    QCOMPARE(Name(notice), told.last());
    QVERIFY(Tree(Acc(&form)).contains(Acc(notice)));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->rect().isEmpty());
  }

  // The result that a box follows is read with the box, as the description
  // of its buttons, before its question is answered; it is not told again
  // after it. A wrong bonus answer's verdict and score are among them.
  void roundEndsAreToldWithTheirBox_data() {
    QTest::addColumn<QString>("play");
    QTest::addColumn<QStringList>("boxes");         // object names, in order
    QTest::addColumn<QStringList>("describedWith");  // what each box's buttons say
    QTest::addColumn<QStringList>("toldAfter");      // the notices after the last box
    QTest::newRow("the fourth word, no bonus")
        << "fourth" << QStringList{"ConfirmationBox"}
        << QStringList{"W7, CORRECT. Your Score: 83"}
        // The clock goes on between rounds after a play-again.
        << QStringList{"Next round. The clock is still running: 05:00 left. F2 starts a round. "
                       "Your Score: 0. Overall Score: 83."};
    QTest::newRow("a wrong bonus answer")
        << "bonus wrong" << QStringList{"InformationBox", "InformationBox", "ConfirmationBox"}
        << QStringList{"W7, CORRECT. Your Score: 100", "L1, WRONG. Your Score: 0", ""}
        << QStringList{"Now, unscramble the letters: L1. Phrase: Clue 1",
                       "Next round. Time Left: 05:00. Your Score: 0. Overall Score: 0."};
    QTest::newRow("a right bonus answer")
        << "bonus right" << QStringList{"InformationBox", "InformationBox", "ConfirmationBox"}
        << QStringList{"W7, CORRECT. Your Score: 100", "Answer 1, CORRECT. Your Score: 250", ""}
        << QStringList{"Now, unscramble the letters: L1. Phrase: Clue 1",
                       "Next round. Time Left: 05:00. Your Score: 0. Overall Score: 250."};
  }
  void roundEndsAreToldWithTheirBox() {
    QFETCH(QString, play);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, describedWith);
    QFETCH(QStringList, toldAfter);
    TForm1 form;
    // No tick of the real clock comes in the way of the spoken times.
    form.ThreadedTimer1->setInterval(3600 * 1000);
    form.show();
    QStringList spoken;
    connect(form.news()->notice(), &SpokenNotice::announced, this,
            [&](const QString& text) { spoken << text; });
    form.dsButton1->click();
    QStringList seenBoxes;
    QStringList described;
    // Every button of the box says the same; none says anything once the
    // box has gone.
    QList<QPointer<QPushButton>> describedButtons;
    const auto note = [&](QWidget* box) {
      seenBoxes << box->objectName();
      QSet<QString> said;
      for (QPushButton* b : box->findChildren<QPushButton*>()) {
        said << Acc(b)->text(QAccessible::Description);
        describedButtons << b;
      }
      QCOMPARE(said.size(), 1);
      described << *said.begin();
    };
    const auto answer = [&](int slot, const QString& typed, ModalScript& script) {
      script.then(QStringLiteral("Form%1").arg(slot + 1), Answer(typed));
      std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1]->click();
    };
    if (play == "fourth") {
      ModalScript wrong;
      answer(1, "nothing", wrong);
      ExpectPlayed(wrong);
    }
    for (int slot = 1; slot <= 4; ++slot) {
      ModalScript script;
      if (slot == 4) {
        script.then(QStringLiteral("Form5"), Answer(TypedAnswer(4)));
        const QString box = play == "fourth" ? "ConfirmationBox" : "InformationBox";
        script.then(box, [&, box](QWidget* w) {
          note(w);
          PressButton(w, box == "ConfirmationBox" ? QMessageBox::Yes : QMessageBox::Ok);
        });
        form.Panel6->click();
      } else {
        answer(slot, TypedAnswer(slot), script);
      }
      ExpectPlayed(script);
    }
    if (play != "fourth") {
      ModalScript script;
      script.then("Form6", Answer(play == "bonus right" ? "answer 1" : "nothing"))
          .then("InformationBox", [&](QWidget* w) { note(w); PressButton(w, QMessageBox::Ok); })
          .then("ConfirmationBox", [&](QWidget* w) { note(w); PressButton(w, QMessageBox::Yes); });
      const int before = spoken.size();
      form.Panel7->click();
      ExpectPlayed(script);
      spoken = spoken.mid(before - 1);  // from the bonus letters on
    } else {
      spoken = spoken.mid(spoken.size() - 1);
    }
    QCOMPARE(seenBoxes, boxes);
    QCOMPARE(described, describedWith);
    QTest::qWait(300);
    QCOMPARE(spoken, toldAfter);
    for (const QPointer<QPushButton>& b : describedButtons) {
      if (b) QCOMPARE(b->accessibleDescription(), QString());
    }
  }

  void scramblesAreSpelled_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("spelled");
    QTest::newRow("a word") << "TKROS" << "T K R O S";
    QTest::newRow("two words") << "STAC DNA" << "S T A C, D N A";
    QTest::newRow("nothing") << "" << "";
  }
  void scramblesAreSpelled() {
    QFETCH(QString, letters);
    QFETCH(QString, spelled);
    QCOMPARE(MainFormNews::Spelled(letters), spelled);
  }

  // The answer box of a word dialog gives its scramble letter by letter too.
  void wordDialogSpellsItsWord() {
    TForm1 form;
    form.show();
    PlayTo(form, Stage::InRound);
    QString editName;
    ModalScript script;
    script.then("Form3", [&](QWidget* w) {
      editName = Name(qobject_cast<AnswerDialog*>(w)->Edit1);
      qobject_cast<AnswerDialog*>(w)->reject();
    });
    form.Panel4->click();
    ExpectPlayed(script);
    QCOMPARE(editName, QStringLiteral("S3, S 3"));
  }

  // The keys and the overall score are told with the button that has the
  // focus as the game opens, that once: the focus that comes back to Exit
  // after a dialog or a Tab is not followed by them again.
  void keysAreToldOnceWithTheFocus() {
    QFile progress(fixture_->progressPath());
    QVERIFY(progress.open(QIODevice::WriteOnly));
    progress.write("[Config]\nScrangle=1\nBonus=1\nOverall=383\n");
    progress.close();
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.BitBtn2));
    const QString told = Acc(form.BitBtn2)->text(QAccessible::Description);
    for (const char* key : {"Overall Score: 383.", "F2", "Start", "1 to 4", "5", "F3", "F4", "F1"}) {
      QVERIFY2(told.contains(QLatin1String(key)), key);
    }
    QCOMPARE(Name(form.BitBtn2), QStringLiteral("Exit"));
    QCOMPARE(Acc(form.BitBtn2)->role(), QAccessible::Button);
    form.BitBtn3->setFocus(Qt::TabFocusReason);
    form.BitBtn2->setFocus(Qt::TabFocusReason);
    QCOMPARE(Acc(form.BitBtn2)->text(QAccessible::Description), QString());
  }

  // The windows whose Esc does nothing say how to leave them; the bonus
  // window, whose title bar is empty, is named after its round.
  void windowsWithoutEscSayTheWayOut() {
    TForm1 form;
    form.show();
    PlayTo(form, Stage::BonusRound);
    QString bonusName, bonusTitle, bonusDescription, gamePlayDescription;
    ModalScript script;
    script.then("Form6", [&](QWidget* w) {
      bonusName = Name(w);
      bonusTitle = w->windowTitle();
      bonusDescription = Acc(w)->text(QAccessible::Description);
      w->close();
    });
    script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
    form.Panel7->click();
    ExpectPlayed(script);
    QCOMPARE(bonusName, QStringLiteral("Bonus Round"));
    QCOMPARE(bonusTitle, QString());
    QVERIFY2(bonusDescription.contains(QLatin1String("Enter")), qPrintable(bonusDescription));
    ModalScript rules;
    rules.then("Form7", [&](QWidget* w) {
      gamePlayDescription = Acc(w)->text(QAccessible::Description);
      qobject_cast<QDialog*>(w)->accept();
    });
    form.BitBtn3->click();
    ExpectPlayed(rules);
    QVERIFY2(gamePlayDescription.contains(QLatin1String("Enter")), qPrintable(gamePlayDescription));
  }

  // The rules are read line by line without their separator lines, which
  // stay on screen; every offset is the memo's own.
  void rulesAreReadWithoutSeparators() {
    TForm7 rules;
    rules.show();
    QAccessibleInterface* memo = Acc(rules.Memo1);
    QCOMPARE(memo->role(), QAccessible::EditableText);
    QVERIFY(memo->state().readOnly);
    QAccessibleTextInterface* text = memo->textInterface();
    QVERIFY(text != nullptr);
    const QString onScreen = rules.Memo1->toPlainText();
    QVERIFY(onScreen.contains(QLatin1String("=-=-=-=-=-=")));
    QCOMPARE(text->characterCount(), int(onScreen.size()));
    const QString read = text->text(0, text->characterCount());
    QCOMPARE(read.size(), onScreen.size());
    for (const char* gone : {"=-=", "---"}) QVERIFY2(!read.contains(QLatin1String(gone)), gone);
    int start = 0, end = 0;
    const int separator = int(onScreen.indexOf(QLatin1String("--------")));
    QCOMPARE(text->textAtOffset(separator, QAccessible::LineBoundary, &start, &end).trimmed(), QString());
    const int heading = int(onScreen.indexOf(QLatin1String("Bonus Round:")));
    QCOMPARE(text->textAtOffset(heading, QAccessible::LineBoundary, &start, &end).trimmed(),
             QStringLiteral("Bonus Round:"));
    // The caret is the memo's: Down moves it a line, and the reader reads
    // the line it is on.
    rules.Memo1->setFocus();
    rules.Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(rules.Memo1, Qt::Key_Down);
    QCOMPARE(text->cursorPosition(), rules.Memo1->textCursor().position());
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             QStringLiteral("Game Play"));
  }
};

DARADAZEV_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
