// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes as KDE Plasma's compositor sees them: each box
// is a transient child of the game's window, and the main window does not
// ask for the player's attention while one shows, also when another
// program was active as the box opened (a time-out while the player is
// elsewhere). Runs under kwin_wayland (on_kwin_wayland.sh) as a native
// Wayland client, or as an X11 client of kwin's Xwayland; never on the
// offscreen platform. What counts is kwin's own view, read through its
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
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

#include "game_boxes.h"
#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/message_boxes.h"
#include "test_main.h"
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

}  // namespace

class BoxesOnKWinWaylandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<KWinWindows> kwin_;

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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, kBoundMs));

    // The main window as kwin knows it, active and alone.
    QString why;
    QList<KWinWindow> ours;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   const auto all = kwin_->windows(&why);
                   if (!all) return true;
                   ours = Ours(*all);
                   return ours.size() == 1 && ours.first().active;
                 },
                 kBoundMs),
             qPrintable("kwin never had the main window alone and active: " + Describe(ours)));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const KWinWindow main = ours.first();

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
    ModalScript script;
    script.then(kind, [&](QWidget* w) {
      if (!QTest::qWaitForWindowExposed(w)) faults << QString("the box never showed");
      // The box as kwin knows it: this program's second window.
      QList<KWinWindow> now;
      const bool seen = QTest::qWaitFor(
          [&] {
            const auto all = kwin_->windows(&why);
            if (!all) return true;
            now = Ours(*all);
            return now.size() == 2;
          },
          kBoundMs);
      if (!why.isEmpty()) {
        faults << why;
      } else if (!seen) {
        faults << "kwin never had the box: " + Describe(now);
      } else {
        const KWinWindow box = now.first().id == main.id ? now.last() : now.first();
        qInfo().noquote() << kind << "as kwin sees it:" << Describe(now);
        if (!box.transient || box.transientFor != main.id) {
          faults << QString("the box is not transient for the main window %1: %2").arg(main.id, Describe(now));
        }
        // For a while after the box shows: kwin's word, asked again and again.
        QElapsedTimer shown;
        shown.start();
        bool attention = false;
        while (!attention && shown.elapsed() < 1500) {
          const auto all = kwin_->windows(&why);
          if (!all) {
            faults << why;
            break;
          }
          for (const KWinWindow& x : Ours(*all)) {
            if (x.id != main.id || !x.demandsAttention) continue;
            attention = true;
            faults << "the main window demands attention: " + Describe(Ours(*all));
          }
          QTest::qWait(50);
        }
      }
      CloseBoxOfKind(w, kind);
    });
    ShowBoxOfKind(kind);
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }
};

DARADAZEV_TEST_MAIN(BoxesOnKWinWaylandTest)
#include "test_boxes_on_kwin_wayland.moc"
