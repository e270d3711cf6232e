// SPDX-License-Identifier: GPL-3.0-or-later
// The pack's content rules that need no built tool: source text conversion,
// text that cannot be stored, repeated tables, and the width check with a
// ruler of known widths.
#include <QTest>

#include <string>
#include <vector>

#include "pack/checks.h"
#include "pack/clue_giveaway.h"
#include "pack/content_rules.h"
#include "pack/fair_scramble.h"
#include "pack/latin1.h"
#include "pack/screen_fit.h"
#include "test_main.h"

using namespace daradazev::pack;

namespace {

// Every character `perChar` pixels wide.
class FixedRuler : public ScreenFit {
 public:
  // Counts bytes, not code points, so a Latin-1 character is one character here: "LONGWORDS" is 9
  // × 20 = 180 pixels.
  explicit FixedRuler(int perChar) : perChar_(perChar) {}
  int Width(std::string_view text) const override { return static_cast<int>(text.size()) * perChar_; }

 private:
  int perChar_;
};

std::vector<std::string> DailyTable(const std::vector<std::string>& answers) {
  std::vector<std::string> lines;
  for (const std::string& answer : answers) {
    lines.push_back(std::string(answer.rbegin(), answer.rend()));
    lines.push_back(answer);
  }
  // 512 answers give 1024 lines; the two lines added at the end are empty strings.
  lines.resize(1026);
  return lines;
}

}  // namespace

class PackChecksTest : public QObject {
  Q_OBJECT

 private slots:
  void utf8ToLatin1_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("latin1");  // empty when refused
    QTest::addColumn<QByteArray>("fault");

    // Refused rows leave latin1 empty and give a piece of the expected message; the column counts
    // characters from 1, not bytes, as "It’s" puts U+2019 in column 3.
    QTest::newRow("ascii") << QByteArray("The day after today") << QByteArray("The day after today") << QByteArray();
    QTest::newRow("latin-1 letters") << QByteArray("Caf\xc3\xa9 \xc3\xbc\xc3\x9f \xc2\xa3") << QByteArray("Caf\xe9 \xfc\xdf \xa3") << QByteArray();
    QTest::newRow("outside latin-1") << QByteArray("It\xe2\x80\x99s") << QByteArray() << QByteArray("character \"\xe2\x80\x99\" (U+2019) in column 3 is not in Latin-1");
    QTest::newRow("emoji") << QByteArray("ok \xf0\x9f\x98\x80") << QByteArray() << QByteArray("(U+1F600) in column 4");
    QTest::newRow("latin-1 byte") << QByteArray("Caf\xe9") << QByteArray() << QByteArray("not UTF-8: byte 0xE9 in column 4");
    // Overlong, truncated and surrogate sequences are all refused as not UTF-8, each naming its
    // first bad byte.
    QTest::newRow("overlong form") << QByteArray("A\xc0\x81") << QByteArray() << QByteArray("not UTF-8: byte 0xC0 in column 2");
    QTest::newRow("cut short") << QByteArray("ab\xc3") << QByteArray() << QByteArray("not UTF-8: byte 0xC3 in column 3");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray() << QByteArray("not UTF-8: byte 0xED in column 1");
  }

  void utf8ToLatin1() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, latin1);
    QFETCH(QByteArray, fault);
    std::string out;
    // The call returns a message only on refusal; on success the result must also turn back into
    // the same UTF-8 through Latin1ToUtf8.
    const auto said = Utf8ToLatin1(utf8.toStdString(), out);
    if (fault.isEmpty()) {
      QVERIFY2(!said, said ? said->c_str() : "");
      QCOMPARE(QByteArray::fromStdString(out), latin1);
      QCOMPARE(QByteArray::fromStdString(Latin1ToUtf8(out)), utf8);
    } else {
      QVERIFY(said);
      QVERIFY2(QByteArray::fromStdString(*said).contains(fault), said->c_str());
    }
  }

  // Latin-1 is printable text to the rules; C1 controls are not.
  void latin1IsText() {
    // 0xE9 is a Latin-1 letter and passes; 0x85 lies in the C1 control range 0x80–0x9F and is
    // refused. Quoted writes its text back as UTF-8.
    QVERIFY(!NonTextFault("Caf\xe9"));
    QVERIFY(NonTextFault("Caf\x85"));
    QVERIFY(!ClueFault("Caf\xe9 au lait"));
    QCOMPARE(Quoted("Caf\xe9"), std::string("\"Caf\xc3\xa9\""));
  }

  void storage_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QByteArray>("fault");  // empty: stored whole

    // Whether a byte faults depends on its position as well as its value: the same 0xE9 fails at
    // position 12 ("Coffee: caf\xe9") but passes at position 14 ("In Paris: caf\xe9") on an
    // untrimmed line.
    QTest::newRow("ascii never breaks") << QByteArray(60, '~') << true << QByteArray();
    QTest::newRow("line end") << QByteArray("Coffee: caf\xe9") << false << QByteArray("at position 12 into a line end");
    QTest::newRow("carriage return") << QByteArray("\xf1") << false << QByteArray("at position 1 into a line end");
    QTest::newRow("trimmed end of a bonus line") << QByteArray("In Paris: caf\xe9") << true << QByteArray("at position 14 into a byte the game trims");
    QTest::newRow("trimmed start of a bonus line") << QByteArray("\xe0 la carte") << true << QByteArray("at position 1 into a byte the game trims from the line's start; add a character before it");
    QTest::newRow("daily lines are not trimmed") << QByteArray("In Paris: caf\xe9") << false << QByteArray();
    QTest::newRow("inside the line is kept") << QByteArray("In Paris: caf\xe9s") << true << QByteArray();
  }

  void storage() {
    QFETCH(QByteArray, text);
    QFETCH(bool, trimmed);
    QFETCH(QByteArray, fault);
    // StorageFault returns a message only when the text cannot be stored as given.
    const auto said = StorageFault(text.toStdString(), trimmed);
    if (fault.isEmpty()) {
      QVERIFY2(!said, said ? said->c_str() : "");
    } else {
      QVERIFY(said);
      QVERIFY2(QByteArray::fromStdString(*said).contains(fault), said->c_str());
    }
  }

  // The advice a storage fault gives mends the text when followed; the
  // old advice for a trimmed first character (a character after it) did
  // not, as it moves nothing before it.
  void storageAdviceWorks_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("advised");
    QTest::addColumn<QByteArray>("notAdvised");  // still faulty
    // For each row, the advised text must store cleanly, and notAdvised, the other way of adding
    // one character, must still fault.
    QTest::newRow("first character") << QByteArray("\xe0 la carte") << QByteArray("O\xe0 la carte") << QByteArray("\xe0O la carte");
    QTest::newRow("last character") << QByteArray("In Paris: caf\xe9") << QByteArray("In Paris: caf\xe9s") << QByteArray("In Paris: caf\xe9");
  }

  void storageAdviceWorks() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, advised);
    QFETCH(QByteArray, notAdvised);
    const auto fault = StorageFault(text.toStdString(), true);
    QVERIFY(fault);
    const auto after = StorageFault(advised.toStdString(), true);
    QVERIFY2(!after, after ? after->c_str() : "");
    QVERIFY(StorageFault(notAdvised.toStdString(), true));
    // What was done is what the message says.
    const bool before = advised.endsWith(text.mid(1)) && advised.size() == text.size() + 1;
    QVERIFY2(QByteArray::fromStdString(*fault).contains(before ? "add a character before it" : "add one after it"), fault->c_str());
  }

  void distinctRounds_data() {
    QTest::addColumn<int>("period");  // of the table made; 0: none
    QTest::addColumn<int>("expected");
    // With period p the 128 rounds repeat every p rounds, so p distinct rounds are expected, or
    // all 128 when nothing repeats.
    QTest::newRow("no repeat") << 0 << 128;
    QTest::newRow("one round") << 1 << 1;
    QTest::newRow("three rounds") << 3 << 3;
    QTest::newRow("does not divide 128") << 5 << 5;
    QTest::newRow("half") << 64 << 64;
  }

  void distinctRounds() {
    QFETCH(int, period);
    QFETCH(int, expected);
    std::vector<std::string> answers;
    for (int round = 0; round < 128; ++round) {
      for (int slot = 0; slot < 4; ++slot) {
        // Round r uses the answers of round r % period: with period 3, rounds 0, 3, 6 and so on
        // all hold W0 to W3.
        const int n = period ? round % period : round;
        answers.push_back("W" + std::to_string(n * 4 + slot));
      }
    }
    // DailyTable gives each round eight lines (four answers, two lines each), the 8 passed here.
    QCOMPARE(DistinctRounds(DailyTable(answers), 8, 128), expected);
  }

  // What is too wide is named with the element that cuts it off, once; what
  // fits is not named. The ruler makes each character 20 pixels wide.
  void widths() {
    const FixedRuler ruler(20);
    std::vector<std::string> answers(512, "WORD");
    // Index 5 is the sixth answer: round 5 / 4 + 1 = 2, slot 5 % 4 + 1 = 2. At 180 pixels it
    // passes the 173 that WordPanelRoom gives, while each "WORD" (80) fits.
    answers[5] = "LONGWORDS";  // round 2, slot 2: 180 pixels in Panel4
    std::vector<std::string> daily = DailyTable(answers);
    std::vector<std::string> bonus = {"OOTMRROW", "The day after today", "TOMORROW",
                                      "EVYR LNGO RSWNAE HREE", "Short clue", "VERY LONG ANSWER HERE",
                                      "OOTMRROW", std::string(24, 'c'), "TOMORROW"};
    // 204 lines make 68 entries of three; the lines added are empty.
    bonus.resize(204);
    const Problems found = CheckScreenFit(ruler, daily, 128, FileLines("d"), bonus, 3, FileLines("b"));
    QCOMPARE(found.size(), std::size_t(3));
    for (const Problem& problem : found) QCOMPARE(problem.severity, Severity::Warning);
    QCOMPARE(found[0].file, std::string("d"));
    QCOMPARE(found[0].line, 12);
    QVERIFY(found[0].message.find("\"LONGWORDS\" is 180 pixels wide on screen; Panel4 shows 173") != std::string::npos);
    QCOMPARE(found[1].line, 6);
    QVERIFY(found[1].message.find("are 420 pixels wide on screen; Panel7 and the bonus dialog show 261") !=
            std::string::npos);
    QCOMPARE(found[2].line, 8);
    QVERIFY(found[2].message.find("clue phrase is 480 pixels wide on screen; 476 fit") != std::string::npos);
    QCOMPARE(WordPanelRoom(), 173);
  }

  // A scramble that reads at a glance is named, word by word; what no
  // order of the letters avoids is named with the advice to change the
  // answer.
  void scrambleGiveaways_data() {
    QTest::addColumn<QString>("scramble");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");  // empty: nothing
    QTest::newRow("rotated") << "YCLOUD" << "CLOUDY" << "scramble \"YCLOUD\" is its answer \"CLOUDY\" rotated";
    QTest::newRow("reversed") << "WASGIJ" << "JIGSAW" << "scramble \"WASGIJ\" is its answer \"JIGSAW\" reversed";
    QTest::newRow("bonus word rotated") << "LUEB NOMO" << "BLUE MOON" << "scramble \"LUEB NOMO\" shows the word \"BLUE\" rotated";
    QTest::newRow("long piece kept") << "OCCOLATEH" << "CHOCOLATE"
                                     << "scramble \"OCCOLATEH\" keeps \"COLATE\" of its answer \"CHOCOLATE\" in order; "
                                        "a fair scramble keeps at most 2 letters in a row";
    QTest::newRow("run of five") << "DMILLNIW" << "WINDMILL" << "keeps \"DMILL\" of its answer \"WINDMILL\" in order";
    // Three in a row are too many in a long word that allows two.
    QTest::newRow("three in a long word") << "OTHSBURTOH" << "TOOTHBRUSH" << "keeps \"OTH\" of its answer \"TOOTHBRUSH\" in order; a fair scramble keeps at most 2";
    QTest::newRow("unwanted word") << "NIGPEUN" << "PENGUIN" << "scramble \"NIGPEUN\" shows the unwanted word \"NIG\"";
    QTest::newRow("no fair order") << "OTO TEAL" << "TOO LATE"
                                   << "scramble \"OTO TEAL\" shows the word \"TOO\" rotated; the tool finds no order of its "
                                      "letters without this: choose another answer";
    // Seven A's among two B's always leave three in a row: a long word may
    // keep three, no more.
    QTest::newRow("long word that allows no better") << "AABAABAAA" << "AAAAAAABB" << "";
    // Five in a row passes the three that this word allows, so it is named even though a fairer
    // order exists.
    QTest::newRow("long word, five in a row") << "ABAAAABAA" << "AAAAAAABB" << "keeps \"AAAAB\" of its answer \"AAAAAAABB\" in order; a fair scramble keeps at most 3 letters in a row";
    QTest::newRow("fair") << "TOHSBORTUH" << "TOOTHBRUSH" << "";
    // A two-letter word's only other order is its reverse, so "FO EM" is not named though each of
    // its words is reversed.
    QTest::newRow("two-letter words have one order") << "FO EM" << "OF ME" << "";
  }

  void scrambleGiveaways() {
    QFETCH(QString, scramble);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    // At most one message is expected for each row; an empty said means none at all.
    const auto found = ScrambleGiveaways(scramble.toStdString(), answer.toStdString());
    if (said.isEmpty()) {
      QVERIFY2(found.empty(), found.empty() ? "" : found.front().c_str());
      return;
    }
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(found.front()).contains(said), found.front().c_str());
    // The advice to change the answer only where the tool cannot help.
    QCOMPARE(QString::fromStdString(found.front()).contains("choose another answer"), said.contains("choose another answer"));
  }

  // A clue holding a word of its answer, or a form of one, is named with
  // the words; small words are not.
  void clueGiveaway_data() {
    QTest::addColumn<QString>("clue");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");  // empty: nothing
    QTest::addColumn<QString>("notSaid");
    // Each row also gives a piece that must not appear, so small words such as "the" and words not
    // drawn from the answer stay unnamed.
    QTest::newRow("stems") << "Scares the crows away" << "SCARECROW"
                           << "clue phrase gives away its answer \"SCARECROW\": it holds \"Scares\" (SCARE), \"crows\" (CROW)"
                           << "\"the\"";
    QTest::newRow("a whole word") << "Where the water falls" << "NIAGARA FALLS" << "it holds \"falls\" (FALLS)" << "water";
    QTest::newRow("doubled letter") << "A toy that spins" << "SPINNING TOP" << "it holds \"spins\" (SPIN)" << "toy";
    QTest::newRow("answer word inside") << "A big waterfall" << "NIAGARA FALLS" << "\"waterfall\" (FALL)" << "big";
    QTest::newRow("small words do not count") << "Not the real thing" << "THE REAL DEAL" << "it holds \"real\" (REAL)" << "\"the\"";
    QTest::newRow("irregular plural") << "You scrub your teeth with it" << "TOOTHBRUSH" << "it holds \"teeth\" (TOOTH)" << "scrub";
    QTest::newRow("inflected stem at the start") << "Game of hopping on one foot" << "HOPSCOTCH" << "it holds \"hopping\" (HOP)" << "foot";
    QTest::newRow("answer at the start of a clue word") << "A piglet's mother" << "PIG" << "it holds \"piglet\" (PIG)" << "mother";
    // "tea" lies inside STEAM, yet it is expected to be left unnamed.
    QTest::newRow("short piece inside is chance") << "It rises from a cup of tea" << "STEAM" << "" << "";
    QTest::newRow("clean") << "The day after today" << "TOMORROW" << "" << "";
    QTest::newRow("clean with and") << "Fur and whiskers and barking" << "CATS AND DOGS" << "" << "";
  }

  void clueGiveaway() {
    QFETCH(QString, clue);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    // ClueGiveaway returns a message only when the clue gives its answer away.
    const auto found = ClueGiveaway(clue.toStdString(), answer.toStdString());
    if (said.isEmpty()) {
      QVERIFY2(!found, found ? found->c_str() : "");
      return;
    }
    QVERIFY(found);
    QVERIFY2(QString::fromStdString(*found).contains(said), found->c_str());
    QVERIFY2(!QString::fromStdString(*found).contains(notSaid), found->c_str());
  }

  void bonusSharingADailyWord() {
    std::vector<std::string> answers(512, "WORD");
    answers[0] = "HONEY";
    answers[9] = "PIANO";
    const std::vector<std::string> daily = DailyTable(answers);
    std::vector<std::string> bonus = {"X", "clue", "HONEY BEE HONEY", "X", "clue", "GRAND PIANOS", "X", "clue", "PIANO"};
    bonus.resize(204);
    const Problems found = CheckBonusAgainstDaily(daily, 128, FileLines("d"), bonus, 3, FileLines("b"));
    QCOMPARE(found.size(), std::size_t(2));  // HONEY once; PIANOS is another word
    QCOMPARE(found[0].line, 3);
    QCOMPARE(found[0].message, std::string("bonus answer \"HONEY BEE HONEY\" holds the daily answer \"HONEY\" (d:2), "
                                           "so one gives the other away"));
    QCOMPARE(found[1].line, 9);
    QVERIFY(found[1].message.find("\"PIANO\" (d:20)") != std::string::npos);
  }
};

// Ends as test_main.h says: 1 when any row failed, 77 when rows only skipped, else 0.
DARADAZEV_TEST_GUILESS_MAIN(PackChecksTest)
#include "test_pack_checks.moc"
