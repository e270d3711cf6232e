// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random actions through the real main window and dialogs on
// a fast clock, checked against the rules after every one of them.
#include <QBackingStore>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "game_fixture.h"
#include "painted_check.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "puzzle/progress.h"
#include "random_player.h"
#include "test_main.h"
#include "windows/main_form.h"

namespace daradazev {

class RandomPlayTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  QString oldDir_;

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
    QVERIFY(QDir().mkpath(home_.filePath(QStringLiteral("puzzles"))));
    oldDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home_.filePath(QStringLiteral("puzzles"))));
  }
  void cleanupTestCase() { QDir::setCurrent(oldDir_); }

  // The random play's look at the screen tells a caption that was repainted
  // from one whose repaint never came.
  void paintedCheck_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("repaintLost");
    QTest::newRow("word panel, repainted") << QStringLiteral("Panel3") << false;
    QTest::newRow("word panel, repaint lost") << QStringLiteral("Panel3") << true;
    QTest::newRow("bonus panel, repaint lost") << QStringLiteral("Panel7") << true;
    QTest::newRow("clock seconds, repainted") << QStringLiteral("Label16") << false;
    QTest::newRow("clock seconds, repaint lost") << QStringLiteral("Label16") << true;
  }
  void paintedCheck() {
    QFETCH(QString, element);
    QFETCH(bool, repaintLost);
    testing::WritePuzzleFiles(QDir::currentPath(), 1);
    testing::BoxCatcher boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* shown = form.findChild<QWidget*>(element);
    QVERIFY(shown != nullptr);
    shown->setVisible(true);
    QCOMPARE(testing::UnpaintedElement(form, {shown}), QString());

    form.SetCaption(element.toStdString(), "WORD");
    // The window asks for its repaint by an event to itself; dropping it
    // is a repaint that never comes.
    if (repaintLost) QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateRequest);
    const QString report = testing::UnpaintedElement(form, {shown});
    if (repaintLost) {
      QVERIFY2(report.startsWith(element + QStringLiteral(" shows another picture")), qPrintable(report));
    } else {
      QCOMPARE(report, QString());
    }
    QVERIFY(boxes.seen.isEmpty());
  }

  // A compositor that drops the repaint of the first Start (seen under
  // GNOME's mutter when Start is pressed as the window appears) must not
  // leave the words blank: the window repaints itself whole shortly after.
  void lostStartRepaintComesBack() {
    testing::WritePuzzleFiles(QDir::currentPath(), 3);
    testing::BoxCatcher boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget*> words{form.Panel3, form.Panel4, form.Panel5, form.Panel6};

    QTest::mouseClick(form.dsButton1, Qt::LeftButton);
    // The Start repaint is carried out; then the screen loses it, the way
    // the compositor did: the word panels go back to their faces without
    // anything asking for a repaint. No event is handled in between, so the
    // window's own repaint cannot have come yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    for (QWidget* panel : words) QVERIFY(!form.Caption(panel->objectName().toStdString()).empty());
    {
      QPainter painter(form.backingStore()->paintDevice());
      for (QWidget* panel : words) {
        painter.fillRect(QRect(panel->mapTo(&form, QPoint(0, 0)), panel->size()), Qt::lightGray);
      }
    }
    QVERIFY(testing::UnpaintedElement(form, words).startsWith(QStringLiteral("Panel3 shows another picture")));

    // The clock's ticks repaint only the clock; the words come back by the
    // window's one whole repaint after the first Start.
    QTRY_COMPARE_WITH_TIMEOUT(testing::UnpaintedElement(form, words), QString(), 15000);
    QVERIFY(boxes.seen.isEmpty());
  }

  void randomPlay() {
    const quint32 seed = qEnvironmentVariableIsSet("DARADAZEV_RELIABILITY_SEED")
                             ? qEnvironmentVariable("DARADAZEV_RELIABILITY_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    const int actions = qEnvironmentVariableIntValue("DARADAZEV_RANDOM_ACTIONS") > 0
                            ? qEnvironmentVariableIntValue("DARADAZEV_RANDOM_ACTIONS")
                            : 4000;
    qInfo("seed %u (set DARADAZEV_RELIABILITY_SEED to repeat)", seed);
    testing::WritePuzzleFiles(QDir::currentPath(), seed);

    testing::RandomPlayer player(seed, QString::fromStdString(ProgressFilePath()));
    // A round lasts 300 ticks: at 1 ms they run out often enough for
    // time-outs to come over open dialogs and questions.
    const QString failure = player.Play(actions, 1);
    qInfo("%d games, %d answers, %d time-outs, %d looks at the screen", player.gamesPlayed(), player.answers(),
          player.timeOuts(), player.screenLooks());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(player.answers() > 0);
    QVERIFY(player.screenLooks() > actions / 2);
    QVERIFY(player.creationBoxes().isEmpty());
  }
};

}  // namespace daradazev

DARADAZEV_TEST_MAIN(daradazev::RandomPlayTest)
#include "random_play_test.moc"
