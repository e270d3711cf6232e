// SPDX-License-Identifier: GPL-3.0-or-later
// The length of a round a player may choose: on the command line, or in
// the progress file's section.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "windows/round_length.h"
#include "test_main.h"

using namespace daradazev;

class RoundLengthTest : public QObject {
  Q_OBJECT

 private slots:
  void setting_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");  // empty: no progress file
    QTest::addColumn<int>("minutes");
    const QByteArray noFile;
    const QByteArray usual = "[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=133\r\n";
    QTest::newRow("nothing set") << QStringList{} << noFile << 5;
    QTest::newRow("a file without the key") << QStringList{} << usual << 5;
    QTest::newRow("the file's key") << QStringList{} << usual + "RoundMinutes=10\r\n" << 10;
    QTest::newRow("the key in another case, blanks around")
        << QStringList{} << usual + "roundminutes = 15\r\n" << 15;
    QTest::newRow("the key in another section")
        << QStringList{} << usual + "[Other]\r\nRoundMinutes=10\r\n" << 5;
    QTest::newRow("shorter than five") << QStringList{} << usual + "RoundMinutes=3\r\n" << 5;
    QTest::newRow("longer than the clock shows")
        << QStringList{} << usual + "RoundMinutes=100\r\n" << 5;
    QTest::newRow("letters") << QStringList{} << usual + "RoundMinutes=ten\r\n" << 5;
    QTest::newRow("the option") << QStringList{"--round-minutes=20"} << noFile << 20;
    QTest::newRow("the option apart from its value")
        << QStringList{"--round-minutes", "20"} << noFile << 20;
    QTest::newRow("the option over the file")
        << QStringList{"--round-minutes=12"} << usual + "RoundMinutes=10\r\n" << 12;
    QTest::newRow("a bad option: the usual round, not the file's")
        << QStringList{"--round-minutes=lots"} << usual + "RoundMinutes=10\r\n" << 5;
    QTest::newRow("the option without a value") << QStringList{"--round-minutes"} << noFile << 5;
    QTest::newRow("the longest") << QStringList{"--round-minutes=99"} << noFile << 99;
    QTest::newRow("other arguments are no option")
        << QStringList{"--round-minutes-x=20", "round-minutes=20"} << noFile << 5;
  }
  void setting() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, minutes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("daradazev.ini");
    if (!file.isEmpty()) {
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(file);
    }
    arguments.prepend("daradazev");
    QCOMPARE(RoundMinutesSetting(arguments, path.toStdString()), minutes);
    // Reading the setting never writes the file.
    QCOMPARE(QFile::exists(path), !file.isEmpty());
  }
};

DARADAZEV_TEST_MAIN(RoundLengthTest)
#include "test_round_length.moc"
