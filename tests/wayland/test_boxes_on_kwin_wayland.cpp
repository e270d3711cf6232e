// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes as KDE Plasma's compositor sees them: each box
// is a transient child of the game's window, and the main window does not
// ask for the player's attention while one shows, also when another
// program was active as the box opened (a time-out while the player is
// elsewhere), and in a round played to its end, where boxes open over an
// answer dialog or just after one has closed. Runs under kwin_wayland
// (on_kwin_wayland.sh, on a virtual output or nested in an X session) as a
// native Wayland client, or as an X11 client of kwin's Xwayland; never on
// the offscreen platform. What counts is kwin's own view, read through its
// scripting interface on the session bus: a small script lists kwin's
// windows and calls back with what it sees.

#include <sys/types.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "game_boxes.h"
#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

constexpr int kBoundMs = 30000;  // generous: a loaded 2-core machine
constexpr char kKWin[] = "org.kde.KWin";
constexpr char kReportPath[] = "/BoxesOnKWin";
constexpr char kReportInterface[] = "org.daradazev.test.KWinWindows";

// One window as kwin manages it.
struct KWinWindow {
  QString id;  // kwin's own identifier of the window
  qint64 pid = 0;
  QString caption;
  bool transient = false;
  QString transientFor;  // the id of the window it belongs to, or empty
  bool demandsAttention = false;
  bool active = false;
};

// Asks kwin for its windows. Each question is a script of its own, loaded,
// run and unloaded again; the script's answer comes back as a call to an
// object of ours on the session bus, numbered so that a late answer to an
// earlier question is never taken for the current one.
class KWinWindows : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.daradazev.test.KWinWindows")

 public:
  // Empty when kwin can be asked; otherwise why not.
  QString start() {
    if (!folder_.isValid()) return "no temporary folder for the scripts";
    bus_ = QDBusConnection::sessionBus();
    if (!bus_.isConnected()) return "no session bus (on_kwin_wayland.sh starts one)";
    if (!bus_.registerObject(kReportPath, this, QDBusConnection::ExportScriptableSlots)) {
      return "cannot offer the report object on the session bus";
    }
    QElapsedTimer clock;
    clock.start();
    while (!bus_.interface()->isServiceRegistered(kKWin)) {
      if (clock.elapsed() > kBoundMs) return "kwin never came onto the session bus";
      QTest::qWait(100);
    }
    return {};
  }

  // kwin's windows now, or nothing (with `why` set) when kwin gave no answer.
  std::optional<QList<KWinWindow>> windows(QString* why) {
    const int serial = ++serial_;
    const QString plugin = QStringLiteral("daradazev-boxes-%1").arg(serial);
    const QString path = folder_.filePath(plugin + ".js");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) {
      *why = "cannot write the script";
      return std::nullopt;
    }
    script.write(ScriptText(bus_.baseService(), serial).toUtf8());
    script.close();

    QDBusMessage load = QDBusMessage::createMethodCall(kKWin, "/Scripting", "org.kde.kwin.Scripting", "loadScript");
    load << path << plugin;
    const QDBusMessage loaded = bus_.call(load, QDBus::Block, kBoundMs);
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().first().toInt() < 0) {
      *why = "kwin did not load the script: " + loaded.errorMessage();
      return std::nullopt;
    }
    const int id = loaded.arguments().first().toInt();
    // The loaded script's object: /<id> in Plasma 5, /Scripting/Script<id>
    // in later ones.
    QDBusMessage ran;
    for (const QString& object : {QStringLiteral("/%1").arg(id), QStringLiteral("/Scripting/Script%1").arg(id)}) {
      ran = bus_.call(QDBusMessage::createMethodCall(kKWin, object, "org.kde.kwin.Script", "run"), QDBus::Block,
                      kBoundMs);
      if (ran.type() == QDBusMessage::ReplyMessage) break;
    }
    std::optional<QList<KWinWindow>> answer;
    if (ran.type() != QDBusMessage::ReplyMessage) {
      *why = "kwin did not run the script: " + ran.errorMessage();
    } else if (!QTest::qWaitFor([&] { return answered_ == serial; }, kBoundMs)) {
      *why = "the script never called back";
    } else {
      answer = answer_;
    }
    QDBusMessage unload = QDBusMessage::createMethodCall(kKWin, "/Scripting", "org.kde.kwin.Scripting", "unloadScript");
    unload << plugin;
    bus_.call(unload, QDBus::Block, kBoundMs);
    QFile::remove(path);
    return answer;
  }

 public slots:
  Q_SCRIPTABLE void Report(const QString& json) {
    const QJsonObject report = QJsonDocument::fromJson(json.toUtf8()).object();
    QList<KWinWindow> list;
    for (const QJsonValue& value : report.value("windows").toArray()) {
      const QJsonObject o = value.toObject();
      KWinWindow w;
      w.id = o.value("id").toString();
      w.pid = qint64(o.value("pid").toDouble());
      w.caption = o.value("caption").toString();
      w.transient = o.value("transient").toBool();
      w.transientFor = o.value("transientFor").toString();
      w.demandsAttention = o.value("demandsAttention").toBool();
      w.active = o.value("active").toBool();
      list << w;
    }
    answer_ = list;
    answered_ = report.value("serial").toInt();
  }

 private:
  // The script: every window kwin manages, as JSON, sent back to us.
  static QString ScriptText(const QString& service, int serial) {
    return QStringLiteral(R"(
var windows = [];
var clients = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < clients.length; ++i) {
  var c = clients[i];
  windows.push({
    id: String(c.internalId), pid: c.pid, caption: String(c.caption),
    transient: c.transient, transientFor: c.transientFor ? String(c.transientFor.internalId) : "",
    demandsAttention: c.demandsAttention, active: c.active
  });
}
callDBus("%1", "%2", "%3", "Report", JSON.stringify({serial: %4, windows: windows}));
)")
        .arg(service, kReportPath, kReportInterface)
        .arg(serial);
  }

  QTemporaryDir folder_;
  QDBusConnection bus_{QString()};
  int serial_ = 0;
  int answered_ = 0;
  QList<KWinWindow> answer_;
};

// This program's own windows among kwin's.
QList<KWinWindow> Ours(const QList<KWinWindow>& all) {
  QList<KWinWindow> ours;
  for (const KWinWindow& w : all) {
    if (w.pid == qint64(::getpid())) ours << w;
  }
  return ours;
}

QString Describe(const QList<KWinWindow>& windows) {
  QStringList parts;
  for (const KWinWindow& w : windows) {
    parts << QString("\"%1\" %2%3%4%5")
                 .arg(w.caption, w.id)
                 .arg(w.transient ? QString(" transient for %1").arg(w.transientFor.isEmpty() ? "nothing" : w.transientFor)
                                  : QString())
                 .arg(w.active ? " active" : "")
                 .arg(w.demandsAttention ? " demands attention" : "");
  }
  return parts.join("; ");
}

// The game's visible windows, as Qt knows them.
int OurShownWindows() {
  int shown = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
  return shown;
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Types `text` into an answer dialog and presses its OK.
ModalScript::Action Answer(const QString& text) {
  return [text](QWidget* w) {
    auto* dialog = qobject_cast<AnswerDialog*>(w);
    if (dialog == nullptr) return;
    QTest::keyClicks(dialog->Edit1, text);
    dialog->BitBtn1->click();
  };
}

// Where kwin runs nested in an X session: `text` and Enter typed on that
// X display (xdotool), so that they reach the active window through kwin
// as a player's keys do, input serials included. Empty when that went
// well, else why not.
QString TypeAsPlayer(const QString& text) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", qEnvironmentVariable("DARADAZEV_TEST_NESTED_DISPLAY"));
  for (const QStringList& arguments : {QStringList{"mousemove", "640", "512"},
                                       QStringList{"type", "--delay", "30", text}, QStringList{"key", "Return"}}) {
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start("xdotool", arguments);
    if (!xdotool.waitForFinished(kBoundMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
      return "xdotool " + arguments.join(' ') + " failed: " + xdotool.errorString() +
             QString::fromLocal8Bit(xdotool.readAllStandardError());
    }
  }
  return {};
}

}  // namespace

class BoxesOnKWinWaylandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<KWinWindows> kwin_;

  // What is wrong with the shown box `w` in kwin's eyes: it must be the
  // transient child of one of the game's windows (the main window, or the
  // answer dialog it opened over), and the main window may not ask for
  // attention for a while after it shows. `known` holds kwin's identifiers
  // of the game's windows seen so far; the box's is added.
  QStringList BoxFaults(QWidget* w, const QString& mainId, QSet<QString>* known) {
    QStringList faults;
    if (!QTest::qWaitForWindowExposed(w)) faults << QString("the box never showed");
    // The box as kwin knows it: a window of ours not seen before, under the
    // box's title (kwin may add " <2>" to a title it already shows), once
    // kwin shows as many windows of ours as Qt does.
    QString why;
    QList<KWinWindow> now;
    QList<KWinWindow> fresh;
    const bool seen = QTest::qWaitFor(
        [&] {
          const auto all = kwin_->windows(&why);
          if (!all) return true;
          now = Ours(*all);
          fresh.clear();
          for (const KWinWindow& x : now) {
            if (!known->contains(x.id) && x.caption.startsWith(w->windowTitle())) fresh << x;
          }
          return fresh.size() == 1 && now.size() == OurShownWindows();
        },
        kBoundMs);
    if (!why.isEmpty()) return faults << why;
    if (!seen) return faults << "kwin never had the box: " + Describe(now);
    const KWinWindow box = fresh.first();
    known->insert(box.id);
    qInfo().noquote() << w->objectName() << "as kwin sees it:" << Describe(now);
    const bool ownerIsOurs = std::any_of(now.begin(), now.end(), [&](const KWinWindow& x) {
      return x.id != box.id && x.id == box.transientFor;
    });
    if (!box.transient || !ownerIsOurs) {
      faults << QString("the box is not transient for a window of the game's (main window %1): %2")
                    .arg(mainId, Describe(now));
    }
    // For a while after the box shows: kwin's word, asked again and again.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 1500) {
      const auto all = kwin_->windows(&why);
      if (!all) return faults << why;
      const QList<KWinWindow> ours = Ours(*all);
      if (std::any_of(ours.begin(), ours.end(),
                      [&](const KWinWindow& x) { return x.id == mainId && x.demandsAttention; })) {
        return faults << "the main window demands attention: " + Describe(ours);
      }
      QTest::qWait(50);
    }
    return faults;
  }

  // The main window shown and active, as kwin knows it: its identifier.
  QString ShowActive(TForm1& form) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return {};
    form.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, kBoundMs)) return {};
    QString why;
    QList<KWinWindow> ours;
    const bool alone = QTest::qWaitFor(
        [&] {
          const auto all = kwin_->windows(&why);
          if (!all) return true;
          ours = Ours(*all);
          return ours.size() == 1 && ours.first().active;
        },
        kBoundMs);
    if (!alone || !why.isEmpty()) {
      qWarning().noquote() << "kwin never had the main window alone and active:" << why << Describe(ours);
      return {};
    }
    return ours.first().id;
  }

 private slots:
  void initTestCase() {
    // Wayland by default; X11 through Xwayland where on_kwin_wayland.sh says so.
    QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("DARADAZEV_TEST_PLATFORM", "wayland"));
    kwin_ = std::make_unique<KWinWindows>();
    const QString failure = kwin_->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  // Each box is the transient child of the game's window, and the main
  // window never asks for attention while one shows: also when another
  // program is active as the box opens.
  void boxesBelongToTheGame_data() { AddBoxKindRows(); }
  void boxesBelongToTheGame() {
    QFETCH(QString, kind);
    QFETCH(bool, gameActive);
    TForm1 form;
    const QString mainId = ShowActive(form);
    QVERIFY2(!mainId.isEmpty(), "kwin never had the main window alone and active");

    // Another program's window comes up and kwin makes it the active one.
    QProcess stranger;
    // It ends, bounded, however the row ends.
    auto stopStranger = qScopeGuard([&] {
      if (stranger.state() == QProcess::NotRunning) return;
      stranger.closeWriteChannel();
      if (!stranger.waitForFinished(kBoundMs)) {
        stranger.kill();
        stranger.waitForFinished(kBoundMs);
      }
    });
    if (!gameActive) {
#ifndef DARADAZEV_STRANGER_PATH
      QSKIP("no other program's window: the test client needs libwayland-dev, wayland-protocols and libwayland-bin");
#else
      stranger.setProgram(QStringLiteral(DARADAZEV_STRANGER_PATH));
      stranger.start();
      QString why;
      QList<KWinWindow> all;
      QVERIFY2(QTest::qWaitFor(
                   [&] {
                     const auto now = kwin_->windows(&why);
                     if (!now) return true;
                     all = *now;
                     return std::any_of(all.begin(), all.end(),
                                        [](const KWinWindow& w) { return w.active && w.pid != qint64(::getpid()); });
                   },
                   kBoundMs),
               qPrintable("kwin never made the other program's window active: " + Describe(all)));
      QVERIFY2(why.isEmpty(), qPrintable(why));
      QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, kBoundMs));
#endif
    }

    QStringList faults;
    QSet<QString> known{mainId};
    ModalScript script;
    script.then(kind, [&](QWidget* w) {
      faults << BoxFaults(w, mainId, &known);
      CloseBoxOfKind(w, kind);
    });
    ShowBoxOfKind(kind);
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }

  // A perfect round played to its end: the bonus announcement opens over
  // the fourth word's answer dialog, the perfect score just after the
  // bonus dialog has closed, the play-again question after that box.
  void roundBoxesBelongToTheGame() {
    TForm1 form;
    const QString mainId = ShowActive(form);
    QVERIFY2(!mainId.isEmpty(), "kwin never had the main window alone and active");
    QSet<QString> known{mainId};
    QStringList faults;
    const auto check = [&](QWidget* w) { faults << BoxFaults(w, mainId, &known); };

    Click(form.dsButton1);
    for (int slot = 1; slot <= 3; ++slot) {
      ModalScript script;
      script.then(QStringLiteral("Form%1").arg(slot + 1), Answer(TypedAnswer(slot)));
      Click(std::array{form.Panel3, form.Panel4, form.Panel5}[slot - 1]);
      QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
      QVERIFY(script.done());
    }
    ModalScript script;
    script.then("Form5", Answer(TypedAnswer(4))).then(InformationBoxName, [&](QWidget* w) {
      check(w);
      CloseBoxOfKind(w, "InformationBox");
    });
    Click(form.Panel6);
    // The bonus answered as a player does where kwin runs nested: its
    // dialog closes on a real key.
    const bool nested = qEnvironmentVariableIsSet("DARADAZEV_TEST_NESTED_DISPLAY");
    const ModalScript::Action typed = [&](QWidget*) {
      const QString failure = TypeAsPlayer("answer 1");
      if (!failure.isEmpty()) faults << failure;
    };
    script.then("Form6", nested ? typed : Answer(QStringLiteral("answer 1")))
        .then(InformationBoxName,
              [&](QWidget* w) {
                check(w);
                CloseBoxOfKind(w, "InformationBox");
              })
        .then(ConfirmationBoxName, [&](QWidget* w) {
          check(w);
          CloseBoxOfKind(w, "ConfirmationBox");
        });
    Click(form.Panel7);
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
    QCOMPARE(script.texts().size(), 3);  // the bonus announcement first
    QCOMPARE(script.texts().mid(1),
             (QStringList{QStringLiteral("A Perfect Score of 250!!!"), QStringLiteral("Would you like to play again?")}));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }
};

DARADAZEV_TEST_MAIN(BoxesOnKWinWaylandTest)
#include "test_boxes_on_kwin_wayland.moc"
