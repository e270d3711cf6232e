// The shipped puzzle pack and the daradazev-pack tool, run as an author runs it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "pack/problems.h"
#include "pack/sources.h"
#include "pack_runner.h"
#include "puzzle/puzzle_tables.h"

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

// The line of `output` about `line` of `file` that says `fragment`, if any.
bool Names(const QByteArray& output, const QString& file, int line, const QByteArray& fragment) {
  const QByteArray prefix = (file + ':' + QString::number(line) + ": ").toUtf8();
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
    QCOMPARE(dailyLines[1024], QByteArray());
    QCOMPARE(dailyLines[1025], QByteArray());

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
  // text in its place, "raw" the bytes as they are, "drop" removes the last
  // line, "append" adds one.
  void checkNamesTheBrokenLine_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("reportedLine");
    QTest::addColumn<QByteArray>("fragment");

    // Daily lines 1-4 of the shipped pack: a scramble of STORK, STORK, a
    // scramble of HERON, HERON.
    QTest::newRow("daily answer in lower case") << "daily" << "plain" << 2 << QByteArray("stork") << 2 << QByteArray("capitals A to Z");
    QTest::newRow("daily answer with a blank") << "daily" << "plain" << 2 << QByteArray("STORK ") << 2 << QByteArray("capitals A to Z");
    QTest::newRow("daily answer too short") << "daily" << "plain" << 2 << QByteArray("SKY") << 2 << QByteArray("3 letters; 4 to 10");
    QTest::newRow("daily answer too long") << "daily" << "raw" << 2 << QByteArray() << 2 << QByteArray("bytes long; the game reads only the first 10");
    QTest::newRow("daily scramble not its letters") << "daily" << "plain" << 1 << QByteArray("TKROX") << 1 << QByteArray("does not hold exactly the letters");
    QTest::newRow("daily scramble equals answer") << "daily" << "plain" << 1 << QByteArray("STORK") << 1 << QByteArray("equals its answer");
    QTest::newRow("daily scramble in lower case") << "daily" << "plain" << 1 << QByteArray("korts") << 1 << QByteArray("capitals A to Z");
    QTest::newRow("daily answer repeated") << "daily" << "plain" << 4 << QByteArray("STORK") << 4 << QByteArray("repeats line 2");
    QTest::newRow("daily answers are anagrams") << "daily" << "plain" << 4 << QByteArray("TORKS") << 4 << QByteArray("is an anagram of \"STORK\" on line 2");
    QTest::newRow("daily answer not a word") << "daily" << "plain" << 2 << QByteArray("STROK") << 2 << QByteArray("not in the word list");
    QTest::newRow("daily answer with two solutions") << "daily" << "plain" << 2 << QByteArray("LISTEN") << 2 << QByteArray("other solutions in the word list: SILENT");
    QTest::newRow("daily line of binary bytes") << "daily" << "plain" << 3 << QByteArray("\x01\xff") << 3 << QByteArray("not plain text: byte 0x01 at position 1");
    QTest::newRow("daily stray carriage return") << "daily" << "raw" << 4 << QByteArray("\r") << 4 << QByteArray("carriage return");
    QTest::newRow("daily file one line short") << "daily" << "drop" << 0 << QByteArray() << 1026 << QByteArray("file ends after 1025 lines; 1026 expected");
    // Bonus lines 1-3: the scrambled letters, the clue, "A PIECE OF CAKE".
    QTest::newRow("bonus clue empty") << "bonus" << "plain" << 2 << QByteArray() << 2 << QByteArray("clue phrase is empty");
    QTest::newRow("bonus clue with a control byte") << "bonus" << "plain" << 2 << QByteArray("Easy\tas pie") << 2 << QByteArray("not plain text: byte 0x09");
    QTest::newRow("bonus answer in lower case") << "bonus" << "plain" << 3 << QByteArray("A piece of cake") << 3 << QByteArray("capitals A to Z and blanks");
    QTest::newRow("bonus answer of five words") << "bonus" << "plain" << 3 << QByteArray("A PIECE OF CAKE X") << 3 << QByteArray("5 words; at most 4");
    QTest::newRow("bonus answer with two blanks") << "bonus" << "plain" << 3 << QByteArray("A PIECE  OF CAKE") << 3 << QByteArray("separated by one blank");
    QTest::newRow("bonus answer unscramblable") << "bonus" << "plain" << 3 << QByteArray("A ZZ") << 3 << QByteArray("cannot be scrambled");
    QTest::newRow("bonus answer too long") << "bonus" << "raw" << 3 << QByteArray() << 3 << QByteArray("bytes long; the game reads only the first 60");
    QTest::newRow("bonus scramble moves a blank") << "bonus" << "plain" << 1 << QByteArray("AC EPEI FO AECK") << 1 << QByteArray("does not keep the word boundaries");
    QTest::newRow("bonus scramble leaves a word") << "bonus" << "plain" << 1 << QByteArray("A CEPEI OF AECK") << 1 << QByteArray("leaves the word \"OF\" unscrambled");
    QTest::newRow("bonus scramble equals answer") << "bonus" << "plain" << 1 << QByteArray("A PIECE OF CAKE") << 1 << QByteArray("equals its answer");
    QTest::newRow("bonus scramble other letters") << "bonus" << "plain" << 1 << QByteArray("A CEPEI FO AECX") << 1 << QByteArray("does not hold exactly the letters");
    QTest::newRow("bonus file one line long") << "bonus" << "append" << 0 << QByteArray("extra") << 205 << QByteArray("file has 205 lines; the game reads only the first 204");
  }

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
    } else if (edit == "raw" && text.isEmpty()) {
      // One byte more than the game reads.
      lines[line - 1] = QByteArray(table == "daily" ? 11 : 61, 'x');
    } else if (edit == "raw") {
      lines[line - 1].insert(2, text);
    } else if (edit == "drop") {
      lines.removeLast();
    } else if (edit == "append") {
      lines.append(Encoded(text));
    }
    WriteFile(target, Joined(lines));

    const PackRun run = RunPack({"check", "--words", wordList_, daily, bonus});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(Names(run.out, target, reportedLine, fragment), run.out.constData());
    QVERIFY(run.out.contains("found"));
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
    QVERIFY2(Names(run.err, target, index + 1, fragment), run.err.constData());
    QVERIFY(!QFile::exists(out + "/bonus_encrypt.dat"));
  }

  void helpAndVersion() {
    const PackRun help = RunPack({"--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* command : {"build DAILY.txt BONUS.txt OUTDIR", "decode daily|bonus FILE", "dump daily|bonus FILE",
                                "check [--words LIST] DAILY.dat BONUS.dat"}) {
      QVERIFY2(help.out.contains(command), command);
    }
    const PackRun version = RunPack({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("daradazev-pack "));
  }
};

QTEST_GUILESS_MAIN(PackToolTest)
#include "test_pack_tool.moc"
