// SPDX-License-Identifier: GPL-3.0-or-later
// The length of a round a player may choose: on the command line, or in
// the progress file's section.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "windows/round_length.h"
#include "test_main.h"

using namespace daradazev;

// Checks how the round's length in minutes is chosen and how a bad choice is reported. `setting`
// writes an optional progress file into a temporary folder, passes it with an argument list to
// RoundMinutesSetting and compares the minutes returned. `optionValues` checks the message
// RoundMinutesOptionProblem builds for each option value. `badOptionStopsTheGame` runs the built
// game as a separate process and checks its exit code and standard error. Across the rows, the
// length is 5 unless a valid value from 5 to 99 is given, and the option takes precedence over the
// file's key.
class RoundLengthTest : public QObject {
  Q_OBJECT

 private slots:
  void setting_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");  // empty: no progress file
    QTest::addColumn<int>("minutes");
    const QByteArray noFile;
    // A [Config] section without RoundMinutes. Rows append their key straight after it, so the key
    // lands in [Config] unless the row first adds another section header.
    const QByteArray usual = "[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=133\r\n";
    QTest::newRow("nothing set") << QStringList{} << noFile << 5;
    QTest::newRow("a file without the key") << QStringList{} << usual << 5;
    QTest::newRow("the file's key") << QStringList{} << usual + "RoundMinutes=10\r\n" << 10;
    QTest::newRow("the key in another case, blanks around")
        << QStringList{} << usual + "roundminutes = 15\r\n" << 15;
    // Only the key inside [Config] counts: here it sits under [Other], so the default 5 stands.
    QTest::newRow("the key in another section")
        << QStringList{} << usual + "[Other]\r\nRoundMinutes=10\r\n" << 5;
    QTest::newRow("shorter than five") << QStringList{} << usual + "RoundMinutes=3\r\n" << 5;
    // An out-of-range value is not clamped to 99; it falls back to 5 like any other bad value.
    QTest::newRow("longer than the clock shows")
        << QStringList{} << usual + "RoundMinutes=100\r\n" << 5;
    QTest::newRow("letters") << QStringList{} << usual + "RoundMinutes=ten\r\n" << 5;
    QTest::newRow("the option") << QStringList{"--round-minutes=20"} << noFile << 20;
    QTest::newRow("the option apart from its value")
        << QStringList{"--round-minutes", "20"} << noFile << 20;
    QTest::newRow("the option over the file")
        << QStringList{"--round-minutes=12"} << usual + "RoundMinutes=10\r\n" << 12;
    // A bad option does not fall back to the file's 10; it falls back to the default 5.
    QTest::newRow("a bad option: the usual round, not the file's")
        << QStringList{"--round-minutes=lots"} << usual + "RoundMinutes=10\r\n" << 5;
    QTest::newRow("the option without a value") << QStringList{"--round-minutes"} << noFile << 5;
    QTest::newRow("the longest") << QStringList{"--round-minutes=99"} << noFile << 99;
    // Only the exact option name counts: a longer name, or the name without its leading dashes, is
    // ignored.
    QTest::newRow("other arguments are no option")
        << QStringList{"--round-minutes-x=20", "round-minutes=20"} << noFile << 5;
  }
  void setting() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, minutes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The path is passed even in rows that write no file, so RoundMinutesSetting must accept a
    // path that does not exist.
    const QString path = folder.filePath("daradazev.ini");
    if (!file.isEmpty()) {
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(file);
    }
    // The first entry stands for the program name, as in argv; options are read only after it.
    arguments.prepend("daradazev");
    QCOMPARE(RoundMinutesSetting(arguments, path.toStdString()), minutes);
    // Reading the setting never writes the file.
    QCOMPARE(QFile::exists(path), !file.isEmpty());
  }

  // The option takes decimal digits only; the progress file's reader would
  // take "$14" and "0x14" for 20.
  void optionValues_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("named");  // the value the message names
    QTest::newRow("no option") << QStringList{} << true << "";
    QTest::newRow("ten") << QStringList{"--round-minutes=10"} << true << "";
    QTest::newRow("apart from its value") << QStringList{"--round-minutes", "20"} << true << "";
    // "05" reads as 5, which is in range, so a leading zero is accepted.
    QTest::newRow("a leading zero") << QStringList{"--round-minutes=05"} << true << "";
    QTest::newRow("the longest") << QStringList{"--round-minutes=99"} << true << "";
    QTest::newRow("Pascal hex") << QStringList{"--round-minutes=$14"} << false << "$14";
    QTest::newRow("C hex") << QStringList{"--round-minutes=0x14"} << false << "0x14";
    QTest::newRow("a plus sign") << QStringList{"--round-minutes=+5"} << false << "+5";
    QTest::newRow("a blank in front") << QStringList{"--round-minutes= 5"} << false << " 5";
    QTest::newRow("a blank behind") << QStringList{"--round-minutes", "5 "} << false << "5 ";
    QTest::newRow("a letter behind") << QStringList{"--round-minutes=5x"} << false << "5x";
    QTest::newRow("a fraction") << QStringList{"--round-minutes=7.5"} << false << "7.5";
    // Arabic-Indic digits (U+0661, U+0660) are digits in Unicode but are refused; only ASCII 0 to
    // 9 are taken.
    QTest::newRow("other digits") << QStringList{QString::fromUtf8("--round-minutes=\u0661\u0660")}
                                  << false << QString::fromUtf8("\u0661\u0660");
    // An empty value yields an empty `named`, so the message must end with two quote marks around
    // nothing, followed by "is not one."
    QTest::newRow("empty") << QStringList{"--round-minutes="} << false << "";
    QTest::newRow("no value at the end") << QStringList{"--round-minutes"} << false << "";
    QTest::newRow("shorter than five") << QStringList{"--round-minutes=4"} << false << "4";
    QTest::newRow("longer than the clock shows") << QStringList{"--round-minutes=100"} << false << "100";
    QTest::newRow("huge") << QStringList{"--round-minutes=99999999999"} << false << "99999999999";
    // The later, valid value replaces the earlier bad one, so no problem is reported at all.
    QTest::newRow("the last one given counts")
        << QStringList{"--round-minutes=$14", "--round-minutes=10"} << true << "";
  }
  void optionValues() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(QString, named);
    arguments.prepend("daradazev");
    // The message template is passed in, and the result is checked only by its start and its end,
    // so the wording in between may change freely.
    const QString problem = RoundMinutesOptionProblem(arguments, QString::fromLatin1(BadRoundMinutesMessage));
    if (accepted) {
      QCOMPARE(problem, QString());
      return;
    }
    QVERIFY2(problem.startsWith("daradazev: --round-minutes takes a whole number of minutes from 5 to 99"),
             qPrintable(problem));
    // For example, with `named` = "$14", the message must end with "\"$14\" is not one." and a
    // newline.
    QVERIFY2(problem.endsWith(QStringLiteral("\"%1\" is not one.\n").arg(named)), qPrintable(problem));
    // What a bad option would have given: never another length.
    QCOMPARE(RoundMinutesSetting(arguments, {}), 5);
  }

  // The game itself, given a bad value: one line on standard error, in the
  // player's language, exit status 2, before any window or desktop.
  void badOptionStopsTheGame_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("said");
    QTest::newRow("hex") << QStringList{"--round-minutes=$14"} << QByteArray("C")
                         << "daradazev: --round-minutes takes a whole number of minutes from 5 to 99, written in "
                            "digits (such as --round-minutes=10); \"$14\" is not one.\n";
    QTest::newRow("empty, in German") << QStringList{"--round-minutes="} << QByteArray("de_DE.UTF-8")
                                      << QString::fromUtf8("daradazev: --round-minutes nimmt eine ganze Zahl von "
                                                           "Minuten von 5 bis 99, in Ziffern geschrieben (etwa "
                                                           "--round-minutes=10); „“ ist keine.\n");
  }
  void badOptionStopsTheGame() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, lang);
    QFETCH(QString, said);
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These locale variables take precedence over LANG, so they are removed and LANG alone picks
    // the message language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(QString::fromLatin1(name));
    environment.insert("LANG", QString::fromLatin1(lang));
    // No desktop at all: the option is judged before one is looked for.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(DARADAZEV_GAME_PATH), arguments);
    // Waits up to 60 seconds. A timeout fails the test rather than leaving the process running
    // unchecked.
    QVERIFY(game.waitForFinished(60000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 2);
    // The whole of standard error must match one row's text exactly. The German text quotes the
    // value with „ and “ rather than ASCII quote marks.
    QCOMPARE(QString::fromUtf8(game.readAllStandardError()), said);
    // Nothing may appear on standard output: the message goes to standard error only.
    QCOMPARE(game.readAllStandardOutput(), QByteArray());
  }
};

DARADAZEV_TEST_MAIN(RoundLengthTest)
#include "test_round_length.moc"
