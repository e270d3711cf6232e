// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a real X server under a window manager (on_x11.sh), scaled
// the way the game scales itself as it starts: by Xft.dpi, and by a larger
// desktop font (--font-points N: qt6ct's general font). The whole framed
// main window stands on the screen's available area, between rounds, in a
// round and in the bonus, at the largest scale that fits up to the one the
// desktop asks for (--expect-scale F); and the help keeps about 40
// characters a line at that font.

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>

#include "game_fixture.h"
#include "platform/controls/ds_button.h"
#include "platform/display/display_scale.h"
#include "platform/help/help_viewer.h"
#include "test_main.h"
#include "windows/game_label.h"
#include "windows/main_form.h"
#include "x11_server.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

double ExpectedScale = 1.0;
bool LargerFont = false;

xcb_window_t Native(QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }

QString Describe(QRect r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace

class FitOnScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<GameFixture> fixture_;
  std::unique_ptr<Server> server_;

  // Waits until the window manager has framed `w` and Qt has the same frame
  // (the window has been put in its place); returns the server's frame.
  QRect settledFrame(QWidget* w) {
    QRect frame;
    const bool settled = QTest::qWaitFor(
        [&] {
          frame = server_->frame(Native(w));
          const QRect client = server_->clientOnScreen(Native(w));
          const qreal ratio = w->devicePixelRatioF();
          const QRect seen = w->frameGeometry();
          return frame.isValid() && frame != client && qAbs(seen.x() * ratio - frame.x()) <= ratio &&
                 qAbs(seen.y() * ratio - frame.y()) <= ratio;
        },
        10000);
    // A moment more: the game moves a window it guessed wrong once.
    QTest::qWait(300);
    return settled ? server_->frame(Native(w)) : QRect();
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    server_ = std::make_unique<Server>();
    QVERIFY(server_->ok());
    QVERIFY2(QTest::qWaitFor([this] { return server_->windowManagerRunning(); }, 60000), "no window manager came up");
    QVERIFY2(QTest::qWaitFor([this] { return server_->supports("_NET_FRAME_EXTENTS"); }, 60000),
             "the window manager never offered _NET_FRAME_EXTENTS");
  }
  void init() {
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
  }
  void cleanup() { fixture_.reset(); }

  void windowOnScreen_data() {
    QTest::addColumn<int>("stage");  // 0 between rounds, 1 in a round, 2 in the bonus
    QTest::newRow("between rounds") << 0;
    QTest::newRow("in a round") << 1;
    QTest::newRow("in the bonus") << 2;
  }
  void windowOnScreen() {
    QFETCH(int, stage);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (stage >= 1) {
      form.dsButton1->click();
      form.StopClock();
    }
    if (stage == 2) {
      for (const char* name : {"Label9", "Panel7", "Label11", "Label14"}) form.SetVisible(name, true);
      form.SetCaption("Panel7", "LETTERS");
      form.SetCaption("Label14", "The clue phrase of the bonus round");
    }
    const QRect frame = settledFrame(&form);
    QVERIFY2(frame.isValid(), "the window was never framed in place");
    const QRect area = server_->workArea();
    const QRect client = server_->clientOnScreen(Native(&form));
    const qreal ratio = form.devicePixelRatioF();
    const QString seen = QString("frame %1, client %2, available %3, scale %4")
                             .arg(Describe(frame), Describe(client), Describe(area))
                             .arg(ratio);
    qInfo("%s", qPrintable(seen));
    QVERIFY2(area.contains(frame), qPrintable("off the screen: " + seen));
    // The whole game, nothing of it cut by the window manager.
    const QSize whole(qRound(TForm1::ClientSize.width() * ratio), qRound(TForm1::ClientSize.height() * ratio));
    QVERIFY2(qAbs(client.width() - whole.width()) <= 1 && qAbs(client.height() - whole.height()) <= 1,
             qPrintable("cut: " + seen));
    if (stage == 2) {
      const QRect clue(client.topLeft() + form.Label14->mapTo(&form, QPoint()) * ratio, form.Label14->size() * ratio);
      QVERIFY2(area.contains(clue), qPrintable("clue at " + Describe(clue) + ", " + seen));
    }
    // The largest scale that fits: what the desktop asks for, or nothing
    // a hundredth larger would still fit.
    const bool asked = qAbs(ratio - ExpectedScale) < 0.01;
    const bool full = frame.height() + 0.02 * TForm1::ClientSize.height() > area.height() ||
                      frame.width() + 0.02 * TForm1::ClientSize.width() > area.width();
    QVERIFY2(ratio <= ExpectedScale + 0.01 && (asked || full),
             qPrintable(QString("asked for %1: ").arg(ExpectedScale) + seen));
  }

  // At a larger font the topic's lines keep about 40 characters, and the
  // window fits on the screen.
  void helpKeepsItsLines() {
    if (!LargerFont) QSKIP("only at a larger desktop font (--font-points)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("DARADAZEV.HLP");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("== Playing the game\n"
               "Each round shows four scrambled words and a clock. Click a word, type the word it "
               "unscrambles to and press OK. A right answer scores twenty-five points and a wrong one "
               "costs seventeen; four right first answers open the bonus round with its clue phrase.\n");
    file.close();
    HelpTopicsWindow help(path);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    const QRect frame = settledFrame(&help);
    QVERIFY2(server_->workArea().contains(frame),
             qPrintable("help at " + Describe(frame) + ", available " + Describe(server_->workArea())));
    QTextDocument* document = help.TopicView()->document();
    int paragraphs = 0, shortest = 1000;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      QTextLayout* layout = block.layout();
      if (layout == nullptr || layout->lineCount() < 2) continue;
      ++paragraphs;
      // Every line but a paragraph's last is a full one.
      for (int i = 0; i + 1 < layout->lineCount(); ++i) shortest = qMin(shortest, layout->lineAt(i).textLength());
    }
    QVERIFY2(paragraphs > 0, "the topic never wrapped");
    QVERIFY2(shortest >= 40, qPrintable(QString("a full line of %1 characters").arg(shortest)));
  }
};

int main(int argc, char** argv) {
  // qt6ct reads its settings as the application starts: written first.
  std::unique_ptr<QTemporaryDir> settings;
  QList<char*> args;
  int fontPoints = 0;
  for (int i = 0; i < argc; ++i) {
    if (qstrcmp(argv[i], "--font-points") == 0 && i + 1 < argc) {
      fontPoints = QByteArray(argv[++i]).toInt();
    } else if (qstrcmp(argv[i], "--expect-scale") == 0 && i + 1 < argc) {
      ExpectedScale = QByteArray(argv[++i]).toDouble();
    } else {
      args << argv[i];
    }
  }
  if (fontPoints > 0) {
    const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqt6ct.so";
    if (!QFile::exists(theme)) {
      std::puts("SKIP: qt6ct is not installed (./run test installs it)");
      return 77;
    }
    LargerFont = true;
    settings = std::make_unique<QTemporaryDir>();
    if (!settings->isValid() || !QDir(settings->path()).mkpath(QStringLiteral("qt6ct"))) return 1;
    QFile conf(settings->filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!conf.open(QIODevice::WriteOnly)) return 1;
    conf.write(QByteArray("[Fonts]\ngeneral=\"Liberation Sans,") + QByteArray::number(fontPoints) +
               ",-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", settings->path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
  }
  int count = int(args.size());
  args << nullptr;
  // As the game does before its application starts, on a desktop whose
  // window manager is up (on_x11.sh starts it just before this program).
  {
    Server server;
    QElapsedTimer waited;
    waited.start();
    while (server.ok() && !server.supports("_NET_FRAME_EXTENTS") && waited.elapsed() < 60000) QThread::msleep(50);
  }
  QElapsedTimer look;
  look.start();
  ScaleGameToDesktop(count, args.data(), TForm1::ClientSize);
  std::printf("The look at the desktop took %lld ms\n", static_cast<long long>(look.elapsed()));
  QApplication app(count, args.data());
  QTEST_SET_MAIN_SOURCE_PATH
  FitOnScreenTest test;
  return ::daradazev::testing::RunTestObject(&test, count, args.data());
}

#include "test_fit_on_screen.moc"
