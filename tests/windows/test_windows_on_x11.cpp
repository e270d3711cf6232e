// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows as the X server and a window manager see them: the
// titles the server holds for the window manager to draw, and where the
// whole framed window stands on the screen. Runs on a private X server
// under twm (on_x11.sh), never on the offscreen platform.

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "test_main.h"
#include "windows/answer_dialog.h"
#include "windows/instructions.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// A connection of our own: what it reads is what the server holds, not
// what Qt remembers.
class Server {
 public:
  Server() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~Server() { xcb_disconnect(connection_); }
  bool ok() const { return xcb_connection_has_error(connection_) == 0; }

  xcb_atom_t atom(const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // A text property, or a null array when the window has none.
  QByteArray property(xcb_window_t window, const char* name) {
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(name), XCB_ATOM_ANY, 0, 4096), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return {};
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
  }

  // True once a window manager has taken the root window's substructure:
  // a second client may not select it then.
  bool windowManagerRunning() {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    auto error = Own(xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask)));
    if (!error) {
      const std::uint32_t none = 0;
      xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &none);
      xcb_flush(connection_);
    }
    return error != nullptr;
  }

  // The window manager's frame around a client window: the client's
  // ancestor just below the root, with its place on the screen.
  QRect frame(xcb_window_t window) {
    xcb_window_t current = window;
    for (;;) {
      auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr));
      if (!tree) return {};
      if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
      current = tree->parent;
    }
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, current), nullptr));
    if (!geometry) return {};
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
  }

  QRect clientOnScreen(xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    auto at = Own(xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window, root, 0, 0),
                                                  nullptr));
    if (!geometry || !at) return {};
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
  }

 private:
  xcb_connection_t* connection_;
};

xcb_window_t Native(QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }

}  // namespace

class WindowsOnX11Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<Server> server_;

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
  // in the middle of the screen.
  void checkCentred(QWidget* w) {
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint middle = w->screen()->availableGeometry().center();
    QRect frame, client;
    auto centred = [&] {
      frame = server_->frame(Native(w));
      client = server_->clientOnScreen(Native(w));
      return frame.isValid() && frame != client && qAbs(frame.center().x() - middle.x()) <= 1 &&
             qAbs(frame.center().y() - middle.y()) <= 1;
    };
    QVERIFY2(QTest::qWaitFor(centred, 10000),
             qPrintable(QString("%1: frame %2,%3 %4x%5 (client %6,%7 %8x%9), screen middle %10,%11")
                            .arg(w->objectName())
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(client.x()).arg(client.y()).arg(client.width()).arg(client.height())
                            .arg(middle.x()).arg(middle.y())));
    // A real frame: a title bar above the client area.
    QVERIFY(client.top() > frame.top());
    // Qt sees the same frame.
    QCOMPARE(w->frameGeometry(), frame);
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    server_ = std::make_unique<Server>();
    QVERIFY(server_->ok());
    QVERIFY2(QTest::qWaitFor([this] { return server_->windowManagerRunning(); }, 20000),
             "no window manager came up");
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
    std::unique_ptr<AnswerDialog> dialog;
    if (slot == 5) {
      dialog = std::make_unique<TForm6>(form.Panel7, nullptr, &form);
    } else if (slot == 3) {
      dialog = std::make_unique<TForm4>(form.Panel5, nullptr, &form);
    } else {
      dialog = std::make_unique<TForm2>(form.Panel3, nullptr, &form);
    }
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
      qobject_cast<QMessageBox*>(w)->button(kind == "ConfirmationBox" ? QMessageBox::Yes : QMessageBox::Ok)->click();
    });
    if (kind == "InformationBox") ShowInformationBox(QStringLiteral("Game Over! Sorry, you ran out of time!"));
    if (kind == "ConfirmationBox") ConfirmationIsNo(QStringLiteral("Would you like to try again?"));
    if (kind == "ErrorBox") ShowErrorBox(QStringLiteral("File not found"));
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
  }
};

DARADAZEV_TEST_MAIN(WindowsOnX11Test)
#include "test_windows_on_x11.moc"
