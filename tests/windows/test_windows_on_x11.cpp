// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows as the X server and a window manager see them: the
// titles the server holds for the window manager to draw, and where the
// whole framed window stands on the screen. Runs on a private X server
// under twm (on_x11.sh), never on the offscreen platform.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include "game_boxes.h"
#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/instructions.h"
#include "windows/main_form.h"
#include "x11_server.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

xcb_window_t Native(QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }

// How far, in the server's pixels, the middle of `frame` lies from `middle`
// (the larger of the two directions).
double OffCentre(QRect frame, QPoint middle) {
  const double x = frame.x() + frame.width() / 2.0, y = frame.y() + frame.height() / 2.0;
  return std::max(std::abs(x - middle.x()), std::abs(y - middle.y()));
}

// The answer dialog of `form`'s slot, not shown yet: Form2 to Form5 for
// the word slots 1 to 4, each under its own panel, Form6 for the bonus (5).
std::unique_ptr<AnswerDialog> AnswerDialogFor(TForm1& form, int slot) {
  switch (slot) {
    case 2:
      return std::make_unique<TForm3>(form.Panel4, nullptr, &form);
    case 3:
      return std::make_unique<TForm4>(form.Panel5, nullptr, &form);
    case 4:
      return std::make_unique<TForm5>(form.Panel6, nullptr, &form);
    case 5:
      return std::make_unique<TForm6>(form.Panel7, nullptr, &form);
    default:
      return std::make_unique<TForm2>(form.Panel3, nullptr, &form);
  }
}

}  // namespace

class WindowsOnX11Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<Server> server_;
  bool ewmh_ = false;  // a window manager that writes the frame's size

  // The title as the window manager reads it: the UTF-8 name first, the
  // older Latin-1 one as well. Both must agree.
  void checkTitle(QWidget* w, const QByteArray& expected) {
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QByteArray utf8 = server_->property(Native(w), "_NET_WM_NAME");
    const QByteArray latin1 = server_->property(Native(w), "WM_NAME");
    // Present, even when empty: a window without a name is one a window
    // manager may label as it likes.
    QVERIFY2(!utf8.isNull() && !latin1.isNull() && utf8 == expected && latin1 == expected,
             qPrintable(QString("%1: _NET_WM_NAME \"%2\", WM_NAME \"%3\"")
                            .arg(w->objectName(), QString::fromUtf8(utf8), QString::fromLatin1(latin1))));
  }

  // Waits for the window manager's frame, then for the whole frame to stand
  // in the middle of the screen. In the server's pixels, which are twice
  // Qt's at scale 2.
  void checkCentred(QWidget* w) {
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint middle = server_->screenMiddle();
    QRect frame, client;
    auto centred = [&] {
      frame = server_->frame(Native(w));
      client = server_->clientOnScreen(Native(w));
      return frame.isValid() && frame != client && OffCentre(frame, middle) <= 2;
    };
    QVERIFY2(QTest::qWaitFor(centred, 10000),
             qPrintable(QString("%1: frame %2,%3 %4x%5 (client %6,%7 %8x%9), screen middle %10,%11")
                            .arg(w->objectName())
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(client.x()).arg(client.y()).arg(client.width()).arg(client.height())
                            .arg(middle.x()).arg(middle.y())));
    // A real frame: a title bar above the client area.
    QVERIFY(client.top() > frame.top());
    // Qt sees the same frame, once the window manager's word has reached it.
    const qreal ratio = w->devicePixelRatioF();
    QRect seen;
    auto same = [&] {
      seen = w->frameGeometry();
      return qAbs(seen.x() * ratio - frame.x()) <= ratio && qAbs(seen.y() * ratio - frame.y()) <= ratio &&
             qAbs(seen.width() * ratio - frame.width()) <= ratio && qAbs(seen.height() * ratio - frame.height()) <= ratio;
    };
    QVERIFY2(QTest::qWaitFor(same, 5000),
             qPrintable(QString("Qt's frame %1,%2 %3x%4 at scale %5, the server's %6,%7 %8x%9")
                            .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height()).arg(ratio)
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
  }

  // From the moment the window is first on the screen its frame stays where
  // it appeared, for a second and a half, and that is the middle.
  void checkAppearsInPlace(QWidget* w) {
    if (!ewmh_) QSKIP("twm tells no frame size before a window is up (no _NET_FRAME_EXTENTS)");
    // On the screen: the client and the frame the window manager put it in
    // (kwin builds the frame unmapped first), the frame around the client.
    // While kwin reparents, the client's top ancestor can for a moment be a
    // 1x1 window of kwin's at 0,0 that holds nothing yet: not a place the
    // player sees the window, so the watch starts at the first real frame.
    QRect first;
    QVERIFY(QTest::qWaitFor(
        [&] {
          if (!server_->viewable(Native(w)) || !server_->viewable(server_->frameWindow(Native(w)))) return false;
          first = server_->frame(Native(w));
          const QRect client = server_->clientOnScreen(Native(w));
          return first != client && first.contains(client);
        },
        10000));
    QElapsedTimer watch;
    watch.start();
    QList<QRect> places{first};
    while (watch.elapsed() < 1500) {
      QTest::qWait(10);
      const QRect now = server_->frame(Native(w));
      if (now.topLeft() != places.last().topLeft()) places << now;
    }
    QStringList seen;
    for (const QRect& r : places) seen << QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    QVERIFY2(places.size() == 1, qPrintable(w->objectName() + " moved: " + seen.join(" -> ")));
    const QPoint middle = server_->screenMiddle();
    QVERIFY2(OffCentre(first, middle) <= 2,
             qPrintable(QString("%1: frame %2, screen middle %3,%4")
                            .arg(w->objectName(), seen.first()).arg(middle.x()).arg(middle.y())));
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    server_ = std::make_unique<Server>();
    QVERIFY(server_->ok());
    QVERIFY2(QTest::qWaitFor([this] { return server_->windowManagerRunning(); }, 60000),
             "no window manager came up");
    // kwin and xfwm4 (on_x11.sh names the one it started) say what they
    // offer once they are up; twm speaks no EWMH.
    const QByteArray manager = qgetenv("DARADAZEV_TEST_WM");
    ewmh_ = !manager.isEmpty() && manager != "twm";
    if (ewmh_) {
      QVERIFY2(QTest::qWaitFor([this] { return server_->supports("_NET_FRAME_EXTENTS"); }, 60000),
               qPrintable(manager + " never offered _NET_FRAME_EXTENTS"));
    }
  }
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  void mainWindowTitleAndPlace() {
    TForm1 form;
    form.show();
    checkTitle(&form, "Daradazev");
    checkCentred(&form);
  }

  // The window manager's frame is known before the window shows: nothing
  // hops after it appears.
  void windowsAppearInPlace_data() {
    QTest::addColumn<int>("slot");  // 0: the main window; 5: the bonus dialog
    QTest::newRow("Form1") << 0;
    QTest::newRow("Form2") << 1;
    QTest::newRow("Form4 (sizeable)") << 3;
    QTest::newRow("Form6") << 5;
  }
  void windowsAppearInPlace() {
    QFETCH(int, slot);
    TForm1 form;
    form.show();
    if (slot == 0) {
      checkAppearsInPlace(&form);
      return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    std::unique_ptr<AnswerDialog> dialog = AnswerDialogFor(form, slot);
    dialog->show();
    checkAppearsInPlace(dialog.get());
  }

  // Each box is the transient child of the game's window, and the main
  // window never asks for attention while one shows: also when another
  // program has the keyboard as the box opens (a time-out while the player
  // is elsewhere).
  void boxesBelongToTheGame_data() { AddBoxKindRows(); }
  void boxesBelongToTheGame() {
    QFETCH(QString, kind);
    QFETCH(bool, gameActive);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    xcb_window_t other = XCB_WINDOW_NONE;
    if (gameActive) {
      form.activateWindow();
      QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 10000));
    } else {
      other = server_->stranger();
      QVERIFY(QTest::qWaitFor([&] { return server_->viewable(other); }, 10000));
      server_->focus(other);
      QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, 10000));
    }
    QStringList faults;
    ModalScript script;
    script.then(kind, [&](QWidget* w) {
      QElapsedTimer shown;
      shown.start();
      if (!QTest::qWaitForWindowExposed(w)) faults << QString("the box never showed");
      const QList<std::uint32_t> owner = server_->values(Native(w), "WM_TRANSIENT_FOR");
      if (owner != QList<std::uint32_t>{Native(&form)}) {
        faults << QString("WM_TRANSIENT_FOR %1, main window %2")
                      .arg(owner.isEmpty() ? QString("none") : QString::number(owner.first(), 16))
                      .arg(Native(&form), 0, 16);
      }
      while (shown.elapsed() < 700 && faults.isEmpty()) {
        if (server_->demandsAttention(Native(&form))) faults << "the main window demands attention";
        QTest::qWait(20);
      }
      CloseBoxOfKind(w, kind);
    });
    ShowBoxOfKind(kind);
    if (other != XCB_WINDOW_NONE) server_->destroy(other);
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }

  // When an answer window closes, the main window has the keyboard at once:
  // no key typed next is lost, nor lands nowhere.
  void keyboardBackAfterAnswer_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Form2, OK") << 1 << true;
    QTest::newRow("Form3, Cancel") << 2 << false;
    QTest::newRow("Form4 (sizeable), OK") << 3 << true;
  }
  void keyboardBackAfterAnswer() {
    QFETCH(int, slot);
    QFETCH(bool, ok);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return server_->focusIn(Native(&form)); }, 10000));
    form.dsButton1->click();
    form.StopClock();
    const QString name = QString("Form%1").arg(slot + 1);
    bool dialogHadKeyboard = false;
    ModalScript script;
    script.then(name, [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      dialogHadKeyboard = QTest::qWaitFor([&] { return server_->focusIn(Native(dialog)); }, 10000);
      dialog->Edit1->setText(TypedAnswer(slot));
      (ok ? dialog->BitBtn1 : dialog->BitBtn2)->click();
    });
    if (slot == 1) form.Panel3Click();
    if (slot == 2) form.Panel4Click();
    if (slot == 3) form.Panel5Click();
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(dialogHadKeyboard);
    // Right after: what the window manager does by itself comes later, if at
    // all; this is the game's own hand-back.
    QElapsedTimer since;
    since.start();
    QVERIFY2(QTest::qWaitFor([&] { return server_->focusIn(Native(&form)); }, 1000),
             qPrintable(QString("the keyboard is at 0x%1, the main window is 0x%2")
                            .arg(server_->inputFocus(), 0, 16).arg(Native(&form), 0, 16)));
    QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form.windowHandle(); }, 1000));
  }

  // The bonus dialog's title bar is empty; the other windows keep theirs.
  void dialogTitlesAndPlaces_data() {
    QTest::addColumn<int>("slot");  // 5: the bonus dialog
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("Form2") << 1 << QByteArray("Daily Scrangle");
    QTest::newRow("Form4 (sizeable)") << 3 << QByteArray("Daily Scrangle");
    QTest::newRow("Form6") << 5 << QByteArray("");
  }
  void dialogTitlesAndPlaces() {
    QFETCH(int, slot);
    QFETCH(QByteArray, title);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    std::unique_ptr<AnswerDialog> dialog = AnswerDialogFor(form, slot);
    dialog->show();
    checkTitle(dialog.get(), title);
    checkCentred(dialog.get());
    // Still empty after the window has been hidden and shown again.
    dialog->hide();
    dialog->show();
    checkTitle(dialog.get(), title);
  }

  void gamePlayWindowTitleAndPlace() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TForm7 gamePlay(&form);
    gamePlay.show();
    checkTitle(&gamePlay, "Game Play");
    checkCentred(&gamePlay);
  }

  void boxTitles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("information") << "InformationBox" << QByteArray("Daradazev");
    QTest::newRow("confirmation") << "ConfirmationBox" << QByteArray("Confirm");
    QTest::newRow("error") << "ErrorBox" << QByteArray("Daradazev");
  }
  void boxTitles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, title);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalScript script;
    script.then(kind, [&](QWidget* w) {
      checkTitle(w, title);
      CloseBoxOfKind(w, kind);
    });
    ShowBoxOfKind(kind);
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
  }
};

DARADAZEV_TEST_MAIN(WindowsOnX11Test)
#include "test_windows_on_x11.moc"
