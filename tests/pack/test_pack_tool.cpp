// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped puzzle pack and the daradazev-pack tool, run as an author runs it.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "pack/problems.h"
#include "pack/scramble.h"
#include "pack/sources.h"
#include "pack_runner.h"
#include "puzzle/puzzle_tables.h"
#include "test_main.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

const QString SourceDir = QStringLiteral(PACK_SOURCE_DIR);
const QString ShippedDir = QStringLiteral(PACK_SHIPPED_DIR);

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}

// The lines of a file whose every line ends with LF.
QList<QByteArray> Lines(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  if (bytes.endsWith('\n')) lines.removeLast();
  return lines;
}

QByteArray Joined(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) bytes += line + '\n';
  return bytes;
}

QByteArray Encoded(const QByteArray& plain) {
  const std::string encoded = daradazev::EnDeCrypt(std::string_view(plain.constData(), plain.size()));
  return QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size()));
}

// The line of `output` about `line` of `file` (0: the file as a whole) that
// says `fragment`, if any.
// `severity` is "error" or "warning".
bool Names(const QByteArray& output, const QString& file, int line, const QByteArray& fragment,
           const QByteArray& severity) {
  const QByteArray prefix =
      (line > 0 ? file + ':' + QString::number(line) + ": " : file + ": ").toUtf8() + severity + ": ";
  for (const QByteArray& said : output.split('\n')) {
    if (said.startsWith(prefix) && said.contains(fragment)) return true;
  }
  return false;
}

std::vector<daradazev::pack::DailyRound> SourceDaily() {
  daradazev::pack::Problems problems;
  const QByteArray text = ReadFile(SourceDir + "/daily.txt");
  auto rounds = daradazev::pack::ParseDailySource(text.toStdString(), "daily.txt", problems);
  if (!problems.empty()) qFatal("the shipped daily source has problems");
  return rounds;
}

std::vector<daradazev::pack::BonusRound> SourceBonus() {
  daradazev::pack::Problems problems;
  const QByteArray text = ReadFile(SourceDir + "/bonus.txt");
  auto rounds = daradazev::pack::ParseBonusSource(text.toStdString(), "bonus.txt", problems);
  if (!problems.empty()) qFatal("the shipped bonus source has problems");
  return rounds;
}

// A small pack of three daily and two bonus rounds, of words the shipped
// sources hold or once held.
const QByteArray ShortDaily = "# a small pack\nSTORK HERON SLOTH FINCH\nRADIO CAMERA WATCH PHONE\n\nANCHOR KAYAK TRUCK YACHT\n";
const QByteArray ShortBonus = "The day after today | TOMORROW\nRaining very hard: it is raining ... | CATS AND DOGS\n";

// The names in a folder, for seeing that nothing was left behind.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

class PackToolTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir scratch_;
  QString fixtureDir_;  // a pack built from the shipped sources
  QString wordList_;    // its answers, plus one pair of anagrams

  QString Fixture(const QString& table) const { return fixtureDir_ + '/' + table + "_encrypt.dat"; }

  PackRun Build(const QString& dailySource, const QString& bonusSource, const QString& outDir) {
    return RunPack({"build", dailySource, bonusSource, outDir});
  }

 private slots:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    fixtureDir_ = scratch_.filePath("fixture");
    const PackRun built = Build(SourceDir + "/daily.txt", SourceDir + "/bonus.txt", fixtureDir_);
    QVERIFY2(built.exitCode == 0, built.err.constData());
    QByteArray words;
    for (const auto& round : SourceDaily()) {
      for (const std::string& answer : round.answers) words += QByteArray::fromStdString(answer).toLower() + '\n';
    }
    // An apostrophe entry and a proper noun never count as other solutions.
    words += "listen\nsilent\nStork's\nKrots\n";
    // The words of the small sources below, which earlier packs shipped.
    words += "stork\nheron\nsloth\nfinch\nanchor\n";
    wordList_ = scratch_.filePath("words");
    WriteFile(wordList_, words);
  }

  // The fixture is sound, so every failure below comes from its one edit.
  void unbrokenFixturePasses() {
    const PackRun run = RunPack({"check", "--words", wordList_, Fixture("daily"), Fixture("bonus")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("No problems"), run.out.constData());
  }

  void shippedPackDecodesToItsSources() {
    const PackRun daily = RunPack({"decode", "daily", ShippedDir + "/daily_encrypt.dat"});
    QCOMPARE(daily.exitCode, 0);
    const QList<QByteArray> dailyLines = Lines(daily.out);
    QCOMPARE(dailyLines.size(), daradazev::DailyLineCount);
    int line = 0;
    for (const auto& round : SourceDaily()) {
      for (const std::string& answer : round.answers) {
        const QByteArray expected = QByteArray::fromStdString(answer);
        const QByteArray scramble = dailyLines[line++];
        QCOMPARE(dailyLines[line++], expected);
        QVERIFY(scramble != expected);
        QByteArray a = scramble, b = expected;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, b);
      }
    }
    QCOMPARE(line, 1024);
    // The spare lines, the fourth word of a game started at line 1019,
    // repeat the first word.
    QCOMPARE(dailyLines[1024], dailyLines[0]);
    QCOMPARE(dailyLines[1025], dailyLines[1]);

    const PackRun bonus = RunPack({"decode", "bonus", ShippedDir + "/bonus_encrypt.dat"});
    QCOMPARE(bonus.exitCode, 0);
    const QList<QByteArray> bonusLines = Lines(bonus.out);
    QCOMPARE(bonusLines.size(), daradazev::BonusLineCount);
    line = 0;
    for (const auto& round : SourceBonus()) {
      const QByteArray scramble = bonusLines[line++];
      QCOMPARE(bonusLines[line++], QByteArray::fromStdString(round.clue));
      QCOMPARE(bonusLines[line++], QByteArray::fromStdString(round.answer));
      QCOMPARE(scramble.size(), qsizetype(round.answer.size()));
    }
    QCOMPARE(line, 204);
  }

  void buildIsDeterministic() {
    const QString again = scratch_.filePath("again");
    const PackRun built = Build(SourceDir + "/daily.txt", SourceDir + "/bonus.txt", again);
    QVERIFY2(built.exitCode == 0, built.err.constData());
    for (const QString table : {"daily", "bonus"}) {
      const QByteArray bytes = ReadFile(again + '/' + table + "_encrypt.dat");
      QCOMPARE(bytes, ReadFile(Fixture(table)));
      // And the same as the pack the build tree ships.
      QCOMPARE(bytes, ReadFile(ShippedDir + '/' + table + "_encrypt.dat"));
      QVERIFY(!bytes.contains('\r'));
    }
  }

  // Each rule of the check fires on a pack broken in one place, and names
  // that place. `edit` is how the line changes: "plain" puts the encoded
  // text in its place, "answer" an answer and its scramble, "raw" the bytes
  // as they are, "blank-spares" empties lines 1025 and 1026, "drop" removes
  // the last line, "append" adds one. Errors
  // fail the check; warnings fail it only under --strict.
  void checkNamesTheBrokenLine_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("reportedLine");
    QTest::addColumn<QByteArray>("fragment");

    // Daily lines 1-4 of the shipped pack: a scramble of DUCK, DUCK, a
    // scramble of DOVE, DOVE; lines 15-16 a scramble of YELLOW, YELLOW.
    QTest::newRow("daily answer in lower case") << "daily" << "plain" << 2 << QByteArray("duck") << 2 << QByteArray("capitals A to Z");
    QTest::newRow("daily answer with a blank") << "daily" << "plain" << 2 << QByteArray("DUCK ") << 2 << QByteArray("capitals A to Z");
    QTest::newRow("daily answer too short") << "daily" << "plain" << 2 << QByteArray("SKY") << 2 << QByteArray("3 letters; 4 to 10");
    QTest::newRow("daily answer too long") << "daily" << "raw" << 2 << QByteArray() << 2 << QByteArray("bytes long; the game reads only the first 10");
    QTest::newRow("daily scramble not its letters") << "daily" << "plain" << 1 << QByteArray("KCUX") << 1 << QByteArray("does not hold exactly the letters");
    QTest::newRow("daily scramble equals answer") << "daily" << "plain" << 1 << QByteArray("DUCK") << 1 << QByteArray("equals its answer");
    QTest::newRow("daily scramble in lower case") << "daily" << "plain" << 1 << QByteArray("cudk") << 1 << QByteArray("capitals A to Z");
    QTest::newRow("daily scramble rotated") << "daily" << "plain" << 1 << QByteArray("UCKD") << 1 << QByteArray("scramble \"UCKD\" is its answer \"DUCK\" rotated");
    QTest::newRow("daily scramble reversed") << "daily" << "plain" << 1 << QByteArray("KCUD") << 1 << QByteArray("scramble \"KCUD\" is its answer \"DUCK\" reversed");
    QTest::newRow("daily scramble keeps a run") << "daily" << "plain" << 15 << QByteArray("LLOYEW") << 15 << QByteArray("keeps \"LLO\" of its answer \"YELLOW\" in order");
    QTest::newRow("daily answer repeated") << "daily" << "plain" << 4 << QByteArray("DUCK") << 4 << QByteArray("answer \"DUCK\" repeats line 2");
    QTest::newRow("daily answers are anagrams") << "daily" << "answer" << 4 << QByteArray("UDCK") << 4 << QByteArray("is an anagram of \"DUCK\" on line 2");
    QTest::newRow("daily answer not a word") << "daily" << "answer" << 2 << QByteArray("DUKC") << 2 << QByteArray("not in the word list");
    QTest::newRow("daily answer with two solutions") << "daily" << "answer" << 2 << QByteArray("LISTEN") << 2 << QByteArray("other solutions in the word list: SILENT");
    QTest::newRow("daily line of binary bytes") << "daily" << "plain" << 3 << QByteArray("\x01\xff") << 3 << QByteArray("not plain text: byte 0x01 at position 1");
    QTest::newRow("daily stray carriage return") << "daily" << "raw" << 4 << QByteArray("\r") << 4 << QByteArray("carriage return");
    QTest::newRow("daily spare lines empty") << "daily" << "blank-spares" << 0 << QByteArray() << 1026 << QByteArray("the spare lines after the last round are empty, so a game started at line 1019 shows an empty fourth word");
    QTest::newRow("daily spare answer in lower case") << "daily" << "plain" << 1026 << QByteArray("duck") << 1026 << QByteArray("answer \"duck\" must be capitals A to Z");
    QTest::newRow("daily spare scramble not its letters") << "daily" << "plain" << 1025 << QByteArray("KCUX") << 1025 << QByteArray("does not hold exactly the letters");
    QTest::newRow("daily file one line short") << "daily" << "drop" << 0 << QByteArray() << 1026 << QByteArray("file ends after 1025 lines; 1026 expected");
    // Bonus lines 4-6: the scrambled letters, the clue, "CATS AND DOGS".
    QTest::newRow("bonus clue empty") << "bonus" << "plain" << 5 << QByteArray() << 5 << QByteArray("clue phrase is empty");
    QTest::newRow("bonus clue with a control byte") << "bonus" << "plain" << 5 << QByteArray("Raining\thard") << 5 << QByteArray("not plain text: byte 0x09");
    QTest::newRow("bonus answer in lower case") << "bonus" << "plain" << 6 << QByteArray("Cats and dogs") << 6 << QByteArray("capitals A to Z and blanks");
    QTest::newRow("bonus answer of five words") << "bonus" << "plain" << 6 << QByteArray("CATS AND DOGS AND MICE") << 6 << QByteArray("5 words; at most 4");
    QTest::newRow("bonus answer with two blanks") << "bonus" << "plain" << 6 << QByteArray("CATS AND  DOGS") << 6 << QByteArray("separated by one blank");
    QTest::newRow("bonus answer unscramblable") << "bonus" << "plain" << 6 << QByteArray("A ZZ") << 6 << QByteArray("cannot be scrambled");
    QTest::newRow("bonus answer too long") << "bonus" << "raw" << 6 << QByteArray() << 6 << QByteArray("bytes long; the game reads only the first 60");
    QTest::newRow("bonus answer repeated") << "bonus" << "plain" << 6 << QByteArray("TOMORROW") << 6 << QByteArray("answer \"TOMORROW\" repeats line 3");
    QTest::newRow("bonus scramble moves a blank") << "bonus" << "plain" << 4 << QByteArray("CTA SDNA OGSD") << 4 << QByteArray("does not keep the word boundaries");
    QTest::newRow("bonus scramble leaves a word") << "bonus" << "plain" << 4 << QByteArray("TASC AND OGSD") << 4 << QByteArray("leaves the word \"AND\" unscrambled");
    QTest::newRow("bonus scramble equals answer") << "bonus" << "plain" << 4 << QByteArray("CATS AND DOGS") << 4 << QByteArray("equals its answer");
    QTest::newRow("bonus scramble reverses a word") << "bonus" << "plain" << 4 << QByteArray("STAC NAD OSDG") << 4 << QByteArray("shows the word \"CATS\" reversed");
    QTest::newRow("bonus clue holds an answer word") << "bonus" << "plain" << 5 << QByteArray("When dogs fall from the sky") << 5 << QByteArray("clue phrase gives away its answer \"CATS AND DOGS\": it holds \"dogs\" (DOGS)");
    QTest::newRow("bonus scramble other letters") << "bonus" << "plain" << 4 << QByteArray("TASC DAN OGSX") << 4 << QByteArray("does not hold exactly the letters");
    QTest::newRow("bonus file one line long") << "bonus" << "append" << 0 << QByteArray("extra") << 205 << QByteArray("file has 205 lines; the game reads only the first 204");
    // Content that plays, but badly: warnings.
    QTest::newRow("bonus answer holds a daily answer") << "bonus" << "answer" << 6 << QByteArray("CATS AND DUCK") << 6 << QByteArray("holds the daily answer \"DUCK\" (");
    QTest::newRow("bonus clue too wide") << "bonus" << "plain" << 5 << QByteArray(48, 'W') << 5 << QByteArray("pixels wide on screen; 476 fit");
    QTest::newRow("bonus letters too wide") << "bonus" << "answer" << 6 << QByteArray("WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMW") << 6 << QByteArray("and the bonus dialog show 261 and cut off the rest");
  }

 private:
  // Which rows of checkNamesTheBrokenLine name a warning: the pack plays,
  // so check passes unless --strict is given.
  static bool IsWarning(const QByteArray& fragment) {
    for (const char* warning : {"not in the word list", "other solutions", "is an anagram of", "holds the daily answer",
                                "pixels wide on screen", "cut off the rest", "rotated", "reversed", "in order",
                                "gives away its answer", "unwanted word", "spare lines"}) {
      if (fragment.contains(warning)) return true;
    }
    return false;
  }

 private slots:
  void checkNamesTheBrokenLine() {
    QFETCH(QString, table);
    QFETCH(QString, edit);
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(int, reportedLine);
    QFETCH(QByteArray, fragment);

    const QString dir = scratch_.filePath(QString("broken-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(QDir().mkpath(dir));
    const QString daily = dir + "/daily_encrypt.dat";
    const QString bonus = dir + "/bonus_encrypt.dat";
    WriteFile(daily, ReadFile(Fixture("daily")));
    WriteFile(bonus, ReadFile(Fixture("bonus")));
    const QString target = table == "daily" ? daily : bonus;
    QList<QByteArray> lines = Lines(ReadFile(target));
    if (edit == "plain") {
      lines[line - 1] = Encoded(text);
    } else if (edit == "answer") {
      // An answer with its scramble: a daily one on the line above, a
      // bonus one two lines above.
      lines[line - 1] = Encoded(text);
      lines[line - (table == "daily" ? 2 : 3)] =
          Encoded(QByteArray::fromStdString(daradazev::pack::Scramble(text.toStdString())));
    } else if (edit == "raw" && text.isEmpty()) {
      // One byte more than the game reads.
      lines[line - 1] = QByteArray(table == "daily" ? 11 : 61, 'x');
    } else if (edit == "raw") {
      lines[line - 1].insert(2, text);
    } else if (edit == "blank-spares") {
      lines[1024] = lines[1025] = QByteArray();
    } else if (edit == "drop") {
      lines.removeLast();
    } else if (edit == "append") {
      lines.append(Encoded(text));
    }
    WriteFile(target, Joined(lines));

    const bool warning = IsWarning(fragment);
    const PackRun run = RunPack({"check", "--words", wordList_, daily, bonus});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, warning ? 0 : 1);
    QVERIFY2(Names(run.out, target, reportedLine, fragment, warning ? "warning" : "error"), run.out.constData());
    QVERIFY(run.out.contains("found"));
    // Said once, whatever else the line breaks.
    QCOMPARE(run.out.count(fragment), 1);
    if (warning) {
      const PackRun strict = RunPack({"check", "--strict", "--words", wordList_, daily, bonus});
      QCOMPARE(strict.exitCode, 1);
      QCOMPARE(strict.out, run.out);
    }
  }

  // The game reads CR LF files as it reads LF files, so the check does too.
  void checkAcceptsCrLfLineEnds() {
    const QString dir = scratch_.filePath("crlf");
    QVERIFY(QDir().mkpath(dir));
    for (const QString table : {"daily", "bonus"}) {
      WriteFile(dir + '/' + table + "_encrypt.dat", ReadFile(Fixture(table)).replace("\n", "\r\n"));
    }
    const PackRun run =
        RunPack({"check", "--words", wordList_, dir + "/daily_encrypt.dat", dir + "/bonus_encrypt.dat"});
    QVERIFY2(run.exitCode == 0, run.out.constData());
  }

  // dump and decode go through the game's loader: a daily line keeps only
  // its first 10 bytes, a bonus line is trimmed before it is decoded.
  void dumpAndDecodeFormat_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QByteArray>("decode");
    QTest::addColumn<int>("entries");

    const QByteArray abc = Encoded("abc");  // 9d 9b 99
    QTest::newRow("daily") << "daily" << abc + "\n\n" + Encoded("HELLO WORLD!") + "\n"
                           << QByteArray("1\t9d9b99\n2\t\n3\tb6b8b0afabd9a1a8a4a9\n4\t\n")
                           << QByteArray("abc\n\nHELLO WORL\n\n") << 1026;
    QTest::newRow("daily escapes") << "daily" << Encoded(QByteArray("a\\b\x01", 4)) + "\r\n"
                                   << QByteArray("1\t9da19afa\n2\t\n")
                                   << QByteArray("a\\x5cb\\x01\n\n") << 1026;
    QTest::newRow("bonus trimmed") << "bonus" << " \t" + abc + "  \r\nend" << QByteArray("1\t9d9b99\n2\t656e64\n3\t\n")
                                   << QByteArray("abc\n\\x99\\x8f\\x98\n\n") << 204;
  }

  void dumpAndDecodeFormat() {
    QFETCH(QString, table);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, dump);
    QFETCH(QByteArray, decode);
    QFETCH(int, entries);

    const QString path = scratch_.filePath("format.dat");
    WriteFile(path, file);
    const PackRun dumped = RunPack({"dump", table, path});
    QCOMPARE(dumped.exitCode, 0);
    QVERIFY(dumped.out.startsWith(dump));
    const QList<QByteArray> dumpLines = Lines(dumped.out);
    QCOMPARE(dumpLines.size(), entries);
    QCOMPARE(dumpLines.last(), QByteArray::number(entries) + '\t');

    const PackRun decoded = RunPack({"decode", table, path});
    QCOMPARE(decoded.exitCode, 0);
    QVERIFY(decoded.out.startsWith(decode));
    QCOMPARE(Lines(decoded.out).size(), entries);
  }

  void badInputFailsWithAMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");

    const QString missing = "/nonexistent/daily_encrypt.dat";
    const QString dir = QDir::tempPath();
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray("no command given");
    QTest::newRow("unknown command") << QStringList{"pack"} << 2 << QByteArray("unknown command \"pack\"");
    QTest::newRow("unknown table") << QStringList{"decode", "weekly", "x"} << 2 << QByteArray("\"daily\" or \"bonus\"");
    QTest::newRow("too few arguments") << QStringList{"check", "a"} << 2 << QByteArray("check takes 2 arguments, 1 given");
    QTest::newRow("too many arguments") << QStringList{"build", "a", "b", "c", "d"} << 2 << QByteArray("build takes 3 arguments, 4 given");
    QTest::newRow("decode missing file") << QStringList{"decode", "daily", missing} << 1 << QByteArray(": File not found");
    QTest::newRow("dump missing file") << QStringList{"dump", "bonus", missing} << 1 << QByteArray(": File not found");
    QTest::newRow("dump directory") << QStringList{"dump", "daily", dir} << 1 << QByteArray(": File access denied");
    QTest::newRow("check missing file") << QStringList{"check", missing, missing} << 1 << QByteArray(": File not found");
    QTest::newRow("check directory") << QStringList{"check", dir, dir} << 1 << QByteArray(": File access denied");
    QTest::newRow("decode a device") << QStringList{"decode", "daily", "/dev/zero"} << 1 << QByteArray("not a regular file");
    QTest::newRow("check missing word list") << QStringList{"check", "--words", missing, "a", "b"} << 1 << QByteArray("cannot read the word list");
    QTest::newRow("build missing source") << QStringList{"build", missing, missing, dir} << 1 << QByteArray("cannot open: No such file");
    QTest::newRow("build directory as source") << QStringList{"build", dir, dir, dir} << 1 << QByteArray("is a directory");
  }

  void badInputFailsWithAMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    const PackRun run = RunPack(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), run.err.constData());
  }

  // Random bytes in every role: a message and a failure, never a crash and
  // never a file written.
  void garbageIsRefused() {
    QByteArray garbage;
    quint32 x = 12345;
    for (int i = 0; i < 20000; ++i) {
      x = x * 1664525u + 1013904223u;
      garbage += char(x >> 24);
    }
    const QString path = scratch_.filePath("garbage");
    WriteFile(path, garbage);
    const QString out = scratch_.filePath("garbage-out");

    const PackRun built = Build(path, path, out);
    QCOMPARE(built.exitStatus, QProcess::NormalExit);
    QCOMPARE(built.exitCode, 1);
    QVERIFY(built.err.contains("nothing written"));
    QVERIFY(!QFile::exists(out + "/daily_encrypt.dat"));

    const PackRun checked = RunPack({"check", "--words", wordList_, path, path});
    QCOMPARE(checked.exitStatus, QProcess::NormalExit);
    QCOMPARE(checked.exitCode, 1);
    QVERIFY(checked.out.contains("not plain text"));

    for (const QString verb : {"decode", "dump"}) {
      const PackRun run = RunPack({verb, "daily", path});
      QCOMPARE(run.exitStatus, QProcess::NormalExit);
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(Lines(run.out).size(), daradazev::DailyLineCount);
    }
    // A file far larger than any pack is refused before it is read whole.
    const QString huge = scratch_.filePath("huge.txt");
    WriteFile(huge, QByteArray(2 << 20, 'A'));
    const PackRun big = Build(huge, huge, out);
    QCOMPARE(big.exitCode, 1);
    QVERIFY2(big.err.contains("not a puzzle file"), big.err.constData());
  }

  // Source mistakes are named by their source line, and nothing is written.
  void buildNamesTheSourceLine_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QByteArray>("fragment");

    QTest::newRow("three answers") << "daily" << QByteArray("CAMEL ZEBRA TIGER") << QByteArray("needs 4 answers, this line has 3");
    QTest::newRow("lower case") << "daily" << QByteArray("camel ZEBRA TIGER PANDA") << QByteArray("capitals A to Z");
    QTest::newRow("no bar") << "bonus" << QByteArray("A clue without an answer") << QByteArray("exactly one '|'");
    QTest::newRow("clue too long") << "bonus" << QByteArray(QByteArray(61, 'c') + " | CAKE") << QByteArray("61 characters long; at most 60");
  }

  void buildNamesTheSourceLine() {
    QFETCH(QString, table);
    QFETCH(QByteArray, replacement);
    QFETCH(QByteArray, fragment);

    const QString dailySource = scratch_.filePath("daily.txt");
    const QString bonusSource = scratch_.filePath("bonus.txt");
    WriteFile(dailySource, ReadFile(SourceDir + "/daily.txt"));
    WriteFile(bonusSource, ReadFile(SourceDir + "/bonus.txt"));
    const QString target = table == "daily" ? dailySource : bonusSource;
    QList<QByteArray> lines = Lines(ReadFile(target));
    // The first round's line.
    int index = 0;
    while (lines[index].startsWith('#') || lines[index].trimmed().isEmpty()) ++index;
    lines[index] = replacement;
    WriteFile(target, Joined(lines));

    const QString out = scratch_.filePath("source-out");
    const PackRun run = Build(dailySource, bonusSource, out);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(Names(run.err, target, index + 1, fragment, "error"), run.err.constData());
    QVERIFY(!QFile::exists(out + "/bonus_encrypt.dat"));
  }

 private:
  // An author's folder: the two sources given, and an output folder that
  // already holds an old pack (the fixture).
  struct Workspace {
    QString daily, bonus, out;
  };
  Workspace MakeWorkspace(const QByteArray& daily, const QByteArray& bonus, bool oldPack = true) {
    const QString dir = scratch_.filePath(QString("ws-%1-%2").arg(QTest::currentTestFunction(),
                                                                 QString(QTest::currentDataTag()).replace(' ', '-')));
    QDir(dir).removeRecursively();
    Workspace ws{dir + "/daily.txt", dir + "/bonus.txt", dir + "/out"};
    if (!QDir().mkpath(ws.out)) qFatal("cannot make %s", qPrintable(ws.out));
    WriteFile(ws.daily, daily);
    WriteFile(ws.bonus, bonus);
    if (oldPack) {
      for (const QString table : {"daily", "bonus"}) WriteFile(ws.out + '/' + table + "_encrypt.dat", ReadFile(Fixture(table)));
    }
    return ws;
  }

  // The old pack, byte for byte, and nothing beside it.
  void VerifyOldPackKept(const QString& out) {
    QCOMPARE(Entries(out), (QStringList{"bonus_encrypt.dat", "daily_encrypt.dat"}));
    for (const QString table : {"daily", "bonus"}) {
      QCOMPARE(ReadFile(out + '/' + table + "_encrypt.dat"), ReadFile(Fixture(table)));
    }
  }

 private slots:
  // What the game would not survive stops the build: nothing is written,
  // and the problem is named once at its source line.
  void buildRefusesErrors_data() {
    QTest::addColumn<QByteArray>("daily");
    QTest::addColumn<QByteArray>("bonus");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("fragment");

    QByteArray tooMany;
    for (int i = 0; i < 129; ++i) tooMany += "STORK HERON SLOTH FINCH\n";
    QTest::newRow("answer repeated") << QByteArray("STORK HERON SLOTH FINCH\nRADIO CAMERA HERON PHONE\n") << ShortBonus << "daily" << 2 << QByteArray("answer \"HERON\" repeats line 1");
    QTest::newRow("answer in lower case") << QByteArray("STORK heron SLOTH FINCH\n") << ShortBonus << "daily" << 1 << QByteArray("must be capitals A to Z");
    QTest::newRow("answer one letter repeated") << QByteArray("STORK HERON SLOTH EEEE\n") << ShortBonus << "daily" << 1 << QByteArray("\"EEEE\" cannot be scrambled");
    QTest::newRow("more rounds than the game plays") << tooMany << ShortBonus << "daily" << 0 << QByteArray("has 129 daily rounds; the game plays at most 128");
    QTest::newRow("no rounds") << QByteArray("# nothing yet\n") << ShortBonus << "daily" << 0 << QByteArray("has no daily rounds");
    QTest::newRow("bonus answer repeated") << ShortDaily << QByteArray("The day after today | TOMORROW\nNot today | TOMORROW\n") << "bonus" << 2 << QByteArray("answer \"TOMORROW\" repeats line 1");
    QTest::newRow("character not in Latin-1") << ShortDaily << QByteArray("It\xe2\x80\x99s the day after today | TOMORROW\n") << "bonus" << 1 << QByteArray("character \"\xe2\x80\x99\" (U+2019) in column 3 is not in Latin-1");
    QTest::newRow("not UTF-8") << ShortDaily << QByteArray("Morning\nCaf\xe9 au lait | MILKY DRINK\n").mid(8) << "bonus" << 1 << QByteArray("not UTF-8: byte 0xE9 in column 4");
    // The line scramble turns this é into a line end...
    QTest::newRow("clue encodes to a line end") << ShortDaily << QByteArray("Coffee: caf\xc3\xa9 | MILKY DRINK\n") << "bonus" << 1 << QByteArray("\"\xc3\xa9\" at position 12 into a line end");
    // ...and this one into a control byte the loader trims off.
    QTest::newRow("clue end trimmed") << ShortDaily << QByteArray("In Paris: caf\xc3\xa9 | MILKY DRINK\n") << "bonus" << 1 << QByteArray("at position 14 into a byte the game trims");
  }

  void buildRefusesErrors() {
    QFETCH(QByteArray, daily);
    QFETCH(QByteArray, bonus);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QByteArray, fragment);

    const Workspace ws = MakeWorkspace(daily, bonus);
    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(Names(run.err, file == "daily" ? ws.daily : ws.bonus, line, fragment, "error"), run.err.constData());
    QCOMPARE(run.err.count(fragment), 1);
    QVERIFY(run.err.contains("; nothing written"));
    VerifyOldPackKept(ws.out);
  }

  // Content that plays, but badly, is a warning: printed, and the pack is
  // written; under --strict it stops the build like an error.
  void buildWarnsAndStrictRefuses_data() {
    QTest::addColumn<QByteArray>("daily");
    QTest::addColumn<QByteArray>("bonus");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("fragment");

    QTest::newRow("other solution") << QByteArray("STORK HERON SLOTH LISTEN\n") << ShortBonus << "daily" << 1 << QByteArray("answer \"LISTEN\" has other solutions in the word list: SILENT");
    QTest::newRow("anagram of another answer") << QByteArray("STORK HERON SLOTH FINCH\nRADIO CAMERA WATCH TORKS\n") << ShortBonus << "daily" << 2 << QByteArray("answer \"TORKS\" is an anagram of \"STORK\" on ");
    QTest::newRow("not in the word list") << QByteArray("STORK HERON SLOTH FINCJ\n") << ShortBonus << "daily" << 1 << QByteArray("answer \"FINCJ\" is not in the word list");
    QTest::newRow("bonus holds a daily answer") << QByteArray("# the daily answers\n") + ShortDaily << QByteArray("A slow animal that hangs in trees | THREE TOED SLOTH\n") << "bonus" << 1 << QByteArray("holds the daily answer \"SLOTH\" (");
    QTest::newRow("clue holds a word of its answer") << ShortDaily << QByteArray("Scares the crows away | SCARECROW\n") << "bonus" << 1 << QByteArray("clue phrase gives away its answer \"SCARECROW\": it holds \"Scares\" (SCARE), \"crows\" (CROW)");
    QTest::newRow("no fair scramble of a word") << ShortDaily << QByteArray("When there is no more time | TOO LATE\n") << "bonus" << 1 << QByteArray("shows the word \"TOO\" rotated; the tool finds no order of its letters without this: choose another answer");
    QTest::newRow("clue too wide") << ShortDaily << QByteArray("WHAT IS WRITTEN WITH MANY WIDE CAPITAL LETTERS WOW | TOMORROW\n") << "bonus" << 1 << QByteArray("clue phrase is");
    QTest::newRow("bonus letters too wide") << ShortDaily << QByteArray("Wide | WOMBAT WOMBAT MEMBRANE MUMMY\n") << "bonus" << 1 << QByteArray("Panel7 and the bonus dialog show 261");
  }

  void buildWarnsAndStrictRefuses() {
    QFETCH(QByteArray, daily);
    QFETCH(QByteArray, bonus);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QByteArray, fragment);

    const Workspace ws = MakeWorkspace(daily, bonus);
    const QString source = file == "daily" ? ws.daily : ws.bonus;
    const PackRun strict = RunPack({"build", "--strict", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(strict.exitCode, 1);
    QVERIFY2(Names(strict.err, source, line, fragment, "warning"), strict.err.constData());
    QVERIFY2(strict.err.contains(" with --strict; nothing written"), strict.err.constData());
    VerifyOldPackKept(ws.out);

    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err.count(fragment), 1);
    QVERIFY(!run.err.contains("nothing written"));
    QVERIFY(ReadFile(ws.out + "/daily_encrypt.dat") != ReadFile(Fixture("daily")));
    QVERIFY(Names(run.err, source, line, fragment, "warning"));
    // And check, given the pack just written, says the same and passes.
    const PackRun checked = RunPack({"check", "--words", wordList_, ws.out + "/daily_encrypt.dat", ws.out + "/bonus_encrypt.dat"});
    QCOMPARE(checked.exitCode, 0);
    QCOMPARE(checked.out.count(fragment), 1);
  }

  // A wrong file as a source floods no terminal: what is wrong with the
  // file as a whole comes first, then a screenful, then how many more.
  void floodFromAWrongSourceIsCut() {
    QByteArray words;
    for (int i = 0; i < 3000; ++i) words += "word" + QByteArray::number(i) + '\n';
    const Workspace ws = MakeWorkspace(words, ShortBonus);
    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> said = Lines(run.err);
    QVERIFY2(said.size() <= 30, run.err.left(4000).constData());
    QVERIFY2(Names(said.value(0), ws.daily, 0, "has 3000 daily rounds; the game plays at most 128", "error"),
             run.err.left(4000).constData());
    QVERIFY2(run.err.contains("daradazev-pack: ... and 2976 errors more; --all lists every problem"), run.err.left(4000).constData());
    VerifyOldPackKept(ws.out);

    const PackRun all = RunPack({"build", "--all", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(all.exitCode, 1);
    QCOMPARE(all.err.count("a round needs 4 answers, this line has 1"), 3000);
  }

  // One hand-edit in a pack from a two-round source breaks its repetition,
  // so every later round repeats an earlier one: said once first, then a
  // screenful.
  void floodFromAnEditedPackIsCut() {
    const Workspace ws = MakeWorkspace("STORK HERON SLOTH FINCH\nRADIO CAMERA WATCH PHONE\n", ShortBonus, false);
    const PackRun built = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QVERIFY2(built.exitCode == 0, built.err.constData());
    const QString daily = ws.out + "/daily_encrypt.dat";
    QList<QByteArray> lines = Lines(ReadFile(daily));
    lines[0] = Encoded("TERGE");
    lines[1] = Encoded("EGRET");
    WriteFile(daily, Joined(lines));

    const PackRun run = RunPack({"check", "--words", wordList_, daily, ws.out + "/bonus_encrypt.dat"});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> said = Lines(run.out);
    QVERIFY2(said.size() <= 30, run.out.left(4000).constData());
    QVERIFY2(Names(said.value(0), daily, 0, "has 3 different daily rounds, needs 128", "error"), run.out.left(4000).constData());
    QVERIFY2(run.out.contains(" more; --all lists every problem"), run.out.left(4000).constData());

    const PackRun all = RunPack({"check", "--all", "--words", wordList_, daily, ws.out + "/bonus_encrypt.dat"});
    QCOMPARE(all.exitCode, 1);
    QVERIFY2(all.out.count(" repeats line ") > 400, all.out.left(4000).constData());
    QVERIFY(!all.out.contains("--all lists"));
  }

  // Tabs in a source are blanks, as an editor shows them: between the
  // answers, around the bar, inside a clue.
  void tabsAreBlanks() {
    const Workspace ws = MakeWorkspace("STORK\tHERON SLOTH\t\tFINCH\n",
                                       "The day\tafter today\t|\tTOMORROW\n\tRaining hard | CATS AND DOGS\t\n", false);
    const PackRun built = RunPack({"build", "--strict", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QVERIFY2(built.exitCode == 0, built.err.constData());
    const PackRun decoded = RunPack({"decode", "bonus", ws.out + "/bonus_encrypt.dat"});
    const QList<QByteArray> lines = Lines(decoded.out);
    QCOMPARE(lines.value(1), QByteArray("The day after today"));
    QCOMPARE(lines.value(2), QByteArray("TOMORROW"));
    QCOMPARE(lines.value(4), QByteArray("Raining hard"));
    QCOMPARE(lines.value(5), QByteArray("CATS AND DOGS"));
  }

  // A clue starting with "#" turns its round into a comment: said, not
  // dropped in silence. A comment proper ("# ...") is not named.
  void hashClueIsNamed() {
    const QByteArray bonus = ShortBonus + "#     Example | KEPT AS A COMMENT\n#1 in the charts | NUMBER ONE\n";
    const Workspace ws = MakeWorkspace(ShortDaily, bonus);
    const QByteArray said = "this round is not played: its line starts with \"#\"";
    const PackRun strict = RunPack({"build", "--strict", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(strict.exitCode, 1);
    QVERIFY2(Names(strict.err, ws.bonus, 4, said, "warning"), strict.err.constData());
    QCOMPARE(strict.err.count(said), 1);
    VerifyOldPackKept(ws.out);
    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(Names(run.err, ws.bonus, 4, said, "warning"));
  }

  // A larger word list knows the other words a solver may see in an
  // answer's letters, which the default list lacks; the warning names them.
  void largerWordListNamesTheOtherWord_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("food") << QByteArray("PASTA") << QByteArray("TAPAS");
    QTest::newRow("bird") << QByteArray("PARROT") << QByteArray("RAPTOR");
    QTest::newRow("animal") << QByteArray("ZEBRA") << QByteArray("BRAZE");
  }

  void largerWordListNamesTheOtherWord() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, other);
    const QString large = QStringLiteral("/usr/share/dict/american-english-large");
    if (!QFileInfo(large).isReadable()) QSKIP("no /usr/share/dict/american-english-large (Debian package wamerican-large)");
    const Workspace ws = MakeWorkspace("STORK HERON SLOTH " + answer + "\n", ShortBonus, false);
    const PackRun run = RunPack({"build", "--words", large, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(Names(run.err, ws.daily, 1, "answer \"" + answer + "\" has other solutions in the word list: " + other, "warning"),
             run.err.constData());
    // The default list does not know the other word.
    const PackRun plain = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QVERIFY2(!plain.err.contains("has other solutions"), plain.err.constData());
  }

  // A small pack: the rounds are repeated in order to fill the tables, the
  // build says so, check accepts it, and the game's loader reads it. The
  // bonus source is UTF-8 with a byte order mark and CR LF line ends; its
  // é reaches the game as Latin-1.
  void shortSourcesFillTheTables() {
    const QByteArray bonus = "\xef\xbb\xbf# clues\r\nCaf\xc3\xa9 au lait, please | MILKY DRINK\r\nThe day after today | TOMORROW\r\n";
    const Workspace ws = MakeWorkspace(ShortDaily, bonus, false);
    const PackRun built = RunPack({"build", "--strict", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QVERIFY2(built.exitCode == 0, built.err.constData());
    QVERIFY2(built.err.contains("has 3 daily rounds; repeated in order to fill the game's 128"), built.err.constData());
    QVERIFY(built.err.contains("has 2 bonus rounds; repeated in order to fill the game's 68"));

    const PackRun checked = RunPack({"check", "--strict", "--words", wordList_, ws.out + "/daily_encrypt.dat", ws.out + "/bonus_encrypt.dat"});
    QVERIFY2(checked.exitCode == 0, checked.out.constData());
    QVERIFY2(checked.out.contains("No problems: 3 daily rounds (repeated to fill 128) and 2 bonus rounds (repeated to fill 68)"),
             checked.out.constData());

    // Through the game's own loader, from the folder as the game opens it.
    auto tables = std::make_unique<daradazev::PuzzleTables>();
    daradazev::LoadPuzzles(*tables, ws.out.toStdString());
    const QList<QByteArrayList> daily = {{"STORK", "HERON", "SLOTH", "FINCH"}, {"RADIO", "CAMERA", "WATCH", "PHONE"},
                                         {"ANCHOR", "KAYAK", "TRUCK", "YACHT"}};
    auto decoded = [](std::string_view encoded) { return QByteArray::fromStdString(daradazev::EnDeCrypt(encoded)); };
    for (int round = 0; round < 128; ++round) {
      for (int slot = 0; slot < 4; ++slot) {
        const int answerLine = round * 8 + slot * 2 + 2;
        QCOMPARE(decoded(tables->Daily(answerLine).view()), daily[round % 3][slot]);
        QCOMPARE(decoded(tables->Daily(answerLine - 1).view()).size(), daily[round % 3][slot].size());
      }
    }
    // A game started at line 1019 plays a full block: the last three
    // words of the last round (the second of the three), then the first
    // round's first word on the spare lines.
    const QByteArrayList fromLine1019 = {"CAMERA", "WATCH", "PHONE", "STORK"};
    for (int slot = 0; slot < 4; ++slot) {
      const QByteArray answer = decoded(tables->Daily(1019 + slot * 2 + 1).view());
      const QByteArray scramble = decoded(tables->Daily(1019 + slot * 2).view());
      QCOMPARE(answer, fromLine1019[slot]);
      QVERIFY(scramble != answer);
      QByteArray a = scramble, b = answer;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      QCOMPARE(a, b);
    }
    const QList<QByteArrayList> rounds = {{"Caf\xe9 au lait, please", "MILKY DRINK"}, {"The day after today", "TOMORROW"}};
    for (int round = 0; round < 68; ++round) {
      QCOMPARE(decoded(tables->Bonus(round * 3 + 2).view()), rounds[round % 2][0]);
      QCOMPARE(decoded(tables->Bonus(round * 3 + 3).view()), rounds[round % 2][1]);
    }
  }

  // The two files given the wrong way round are named in one line, not as
  // a thousand problems.
  void swappedFilesSaidInOneLine() {
    const PackRun checked = RunPack({"check", "--words", wordList_, Fixture("bonus"), Fixture("daily")});
    QCOMPARE(checked.exitCode, 1);
    QCOMPARE(checked.out, QByteArray());
    QCOMPARE(checked.err.count('\n'), 1);
    QVERIFY2(checked.err.contains("the files are the wrong way round") && checked.err.contains("give the daily file first"),
             checked.err.constData());

    const Workspace ws = MakeWorkspace(ShortDaily, ShortBonus);
    const PackRun built = RunPack({"build", "--words", wordList_, ws.bonus, ws.daily, ws.out});
    QCOMPARE(built.exitCode, 1);
    QCOMPARE(built.err.count('\n'), 1);
    QVERIFY2(built.err.contains("the sources are the wrong way round"), built.err.constData());
    VerifyOldPackKept(ws.out);
  }

  // Both files are replaced or neither: when the second cannot be put in
  // place, the first gets its old file back.
  void buildReplacesBothOrNeither_data() {
    QTest::addColumn<QString>("blocked");  // the file a folder stands in place of
    QTest::addColumn<bool>("oldPack");
    QTest::newRow("bonus file blocked") << "bonus" << true;
    QTest::newRow("daily file blocked") << "daily" << true;
    QTest::newRow("bonus file blocked, no old daily") << "bonus" << false;
  }

  void buildReplacesBothOrNeither() {
    QFETCH(QString, blocked);
    QFETCH(bool, oldPack);
    const Workspace ws = MakeWorkspace(ShortDaily, ShortBonus, oldPack);
    const QString blockedPath = ws.out + '/' + blocked + "_encrypt.dat";
    QFile::remove(blockedPath);
    QVERIFY(QDir().mkpath(blockedPath + "/inside"));
    const QStringList before = Entries(ws.out);

    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(blockedPath.toUtf8() + ": cannot replace"), run.err.constData());
    QCOMPARE(Entries(ws.out), before);  // no temporary or kept file left behind
    QVERIFY(QFileInfo(blockedPath).isDir());
    const QString other = blocked == "bonus" ? "daily" : "bonus";
    const QString otherPath = ws.out + '/' + other + "_encrypt.dat";
    QCOMPARE(QFile::exists(otherPath), oldPack);
    if (oldPack) QCOMPARE(ReadFile(otherPath), ReadFile(Fixture(other)));
  }

  // What stood at a pack file's name before a failed build stands there
  // after it: a symbolic link stays the same link, and what it points at is
  // untouched.
  void failedBuildKeepsALink_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to the old pack") << false;
    QTest::newRow("dangling link") << true;
  }

  void failedBuildKeepsALink() {
    QFETCH(bool, dangling);
    const Workspace ws = MakeWorkspace(ShortDaily, ShortBonus, false);
    const QString kept = QFileInfo(ws.out).path() + "/kept";
    QVERIFY(QDir().mkpath(kept));
    const QString target = kept + "/daily_encrypt.dat";
    if (!dangling) WriteFile(target, ReadFile(Fixture("daily")));
    const QString link = ws.out + "/daily_encrypt.dat";
    QVERIFY(QFile::link(target, link));
    QVERIFY(QDir().mkpath(ws.out + "/bonus_encrypt.dat/inside"));
    const QStringList before = Entries(ws.out);

    const PackRun run = RunPack({"build", "--words", wordList_, ws.daily, ws.bonus, ws.out});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("were put back"), run.err.constData());
    QCOMPARE(Entries(ws.out), before);
    const QFileInfo after(link);
    QVERIFY2(after.isSymLink(), "the link was replaced or removed");
    QCOMPARE(after.symLinkTarget(), target);
    QCOMPARE(QFile::exists(target), !dangling);
    if (!dangling) QCOMPARE(ReadFile(target), ReadFile(Fixture("daily")));
  }

  // A pipe given as a source, pack or word list is refused at once, as the
  // game's loader refuses it, instead of waiting for a writer for ever.
  void pipesAreRefused_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<int>("pipeAt");  // which file argument is the pipe
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("build, daily source") << "build" << 0 << QByteArray(": not a regular file");
    QTest::newRow("build, bonus source") << "build" << 1 << QByteArray(": not a regular file");
    QTest::newRow("build, word list") << "build" << -1 << QByteArray("cannot read the word list");
    QTest::newRow("check, daily file") << "check" << 0 << QByteArray("not a regular file");
    QTest::newRow("check, word list") << "check" << -1 << QByteArray("cannot read the word list");
  }

  void pipesAreRefused() {
    QFETCH(QString, verb);
    QFETCH(int, pipeAt);
    QFETCH(QByteArray, said);
    const Workspace ws = MakeWorkspace(ShortDaily, ShortBonus);
    const QString pipe = QFileInfo(ws.out).path() + "/pipe";
    QVERIFY2(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0, std::strerror(errno));
    QStringList files = verb == "build" ? QStringList{ws.daily, ws.bonus, ws.out}
                                        : QStringList{ws.out + "/daily_encrypt.dat", ws.out + "/bonus_encrypt.dat"};
    QString words = wordList_;
    if (pipeAt < 0) {
      words = pipe;
    } else {
      files[pipeAt] = pipe;
    }
    const PackRun run = RunPack(QStringList{verb, "--words", words} + files);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said), run.err.constData());
    VerifyOldPackKept(ws.out);
  }

  void helpAndVersion() {
    const PackRun help = RunPack({"--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* command : {"build [--strict] [--all] [--words LIST] [--frequencies LIST] DAILY.txt BONUS.txt OUTDIR",
                                "decode daily|bonus FILE", "dump daily|bonus FILE",
                                "check [--strict] [--all] [--difficulty] [--words LIST] [--frequencies LIST] DAILY.dat BONUS.dat"}) {
      QVERIFY2(help.out.contains(command), command);
    }
    const PackRun version = RunPack({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("daradazev-pack "));
  }

  // Lists the rules need besides the one in use: each missing one is named
  // with its package, and the check goes on without the rules it serves;
  // without a frequency list the difficulty is not measured, and it says so.
  void missingListsAreNamed() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DARADAZEV_PACK_LISTS", empty.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PACK_TOOL),
                  {"check", "--difficulty", "--words", wordList_, Fixture("daily"), Fixture("bonus")});
    QVERIFY(process.waitForFinished(120000));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), 0);
    for (const char* package : {"wamerican-huge", "codespell"}) {
      QVERIFY2(err.contains(QByteArray("note: word list missing (package ") + package + "): "), err.constData());
    }
    QVERIFY2(err.contains("difficulty not measured: give a list of word frequencies with --frequencies LIST"),
             err.constData());
  }

  // The measure, a line a daily round, by the frequency list given; a list
  // that is none is refused with its name, nothing checked.
  void difficultyIsPrinted_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("first");  // the first line printed, or what stderr says
    QTest::newRow("text by rank") << QByteArray("duck\ndove\nhawk\ngull\n") << 0 << QByteArray("1\t4.00\tDUCK DOVE HAWK GULL");
    QTest::newRow("json by count") << QByteArray("[{\"word\":\"gull\",\"count\":1},{\"word\":\"duck\",\"count\":2}]") << 0
                                   << QByteArray("1\t7.00\tDUCK DOVE HAWK GULL");
    QTest::newRow("not a list") << QByteArray("[1, 2") << 1 << QByteArray(": not a frequency list");
  }

  void difficultyIsPrinted() {
    QFETCH(QByteArray, list);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, first);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("frequencies"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    const PackRun run = RunPack({"check", "--difficulty", "--frequencies", file.fileName(), "--words", wordList_,
                                 Fixture("daily"), Fixture("bonus")});
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
      QVERIFY2(run.err.contains(file.fileName().toUtf8() + first), run.err.constData());
      QVERIFY(run.out.isEmpty());
      return;
    }
    const QList<QByteArray> lines = run.out.split('\n');
    QVERIFY(lines.size() > 128);
    QCOMPARE(lines[0], first);
    QVERIFY(lines[127].startsWith("128\t"));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(PackToolTest)
#include "test_pack_tool.moc"
