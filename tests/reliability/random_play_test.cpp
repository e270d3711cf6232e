// Thousands of random actions through the real main window and dialogs on
// a fast clock, checked against the rules after every one of them.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "game_fixture.h"
#include "puzzle/progress.h"
#include "random_player.h"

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
    qInfo("%d games, %d answers, %d time-outs", player.gamesPlayed(), player.answers(), player.timeOuts());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(player.answers() > 0);
    QVERIFY(player.creationBoxes().isEmpty());
  }
};

}  // namespace daradazev

QTEST_MAIN(daradazev::RandomPlayTest)
#include "random_play_test.moc"
