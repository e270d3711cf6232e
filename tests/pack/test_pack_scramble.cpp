// SPDX-License-Identifier: GPL-3.0-or-later
// The scrambles daradazev-pack makes: fair for any answer the rules allow.
#include <QTest>

#include <string>

#include "pack/content_rules.h"
#include "pack/scramble.h"
#include "pack/unwanted_words.h"
#include "test_main.h"

using namespace daradazev::pack;

class PackScrambleTest : public QObject {
  Q_OBJECT

 private slots:
  // The hard cases for a shuffle: two-letter words have one other order,
  // repeated letters make many shuffles equal to the word, one-letter words
  // never move.
  void everyWordMoves_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("two letters") << "AB";
    QTest::newRow("two-letter words") << "AB CD EF GH";
    QTest::newRow("one-letter word kept") << "A AB";
    QTest::newRow("mostly one letter") << "AAAAAAAAAB";
    QTest::newRow("repeated pattern") << "ABAB ABAB";
    QTest::newRow("daily word") << "STORK";
    QTest::newRow("long phrase") << "TWINKLE TWINKLE LITTLE STAR";
    QTest::newRow("sixty characters") << "ABCDEFGHIJKLMNOPQRST ABCDEFGHIJKLMNOPQRST ABCDEFGHIJKLMNOPQR";
  }

  void everyWordMoves() {
    QFETCH(QString, answer);
    const std::string text = answer.toStdString();
    QVERIFY(CanScramble(text));
    const std::string scramble = Scramble(text);
    const auto fault = ScrambleFault(scramble, text);
    QVERIFY2(!fault, fault ? fault->c_str() : "");
    // The same answer always scrambles the same way.
    QCOMPARE(Scramble(text), scramble);
  }

  // Letters that could spell something rude on screen are kept apart.
  void avoidsUnwantedWords_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("unwanted");
    QTest::newRow("ass") << "PASS" << "ASS";
    QTest::newRow("pee") << "TEPEE" << "PEE";
    QTest::newRow("anal in a phrase") << "NAAL SNAIL" << "ANAL";
    QTest::newRow("nob") << "BONBON" << "NOB";
  }

  void avoidsUnwantedWords() {
    QFETCH(QString, answer);
    QFETCH(QString, unwanted);
    const QString scramble = QString::fromStdString(Scramble(answer.toStdString()));
    QVERIFY2(!scramble.contains(unwanted), qPrintable(scramble));
    QVERIFY(!ScrambleFault(scramble.toStdString(), answer.toStdString()));
  }

  // Scrambles a solver reads at a glance: the word turned round, or a long
  // piece of it kept in order. Each row once came out of the scrambler as
  // `unfair`; every word of three letters or more must now keep at most two
  // of its letters in a row (three for a long word that allows no better),
  // and none may be its word rotated or reversed.
  void scramblesAreFair_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("unfair");
    QTest::newRow("rotated") << "CLOUDY" << "YCLOUD";
    QTest::newRow("rotated, repeated letters") << "POTATO" << "OTATOP";
    QTest::newRow("reversed") << "BANANA" << "ANANAB";
    QTest::newRow("rotated by two") << "TICKET" << "ETTICK";
    QTest::newRow("reversed jigsaw") << "JIGSAW" << "WASGIJ";
    QTest::newRow("reversed sailor") << "SAILOR" << "ROLIAS";
    QTest::newRow("long run") << "CHOCOLATE" << "OCCOLATEH";
    QTest::newRow("run of four") << "WINDMILL" << "DMILLNIW";
    QTest::newRow("bonus words rotated") << "BLUE MOON" << "LUEB ONMO";
    QTest::newRow("short bonus word") << "STAR" << "ARST";
    QTest::newRow("long bonus phrase") << "STATUE OF LIBERTY" << "";
    QTest::newRow("ten letters") << "TOOTHBRUSH" << "";
  }

  void scramblesAreFair() {
    QFETCH(QString, answer);
    QFETCH(QString, unfair);
    const std::string text = answer.toStdString();
    const std::string scramble = Scramble(text);
    QVERIFY2(scramble != unfair.toStdString(), scramble.c_str());
    QVERIFY(!ScrambleFault(scramble, text));
    for (const WordSpan span : WordSpans(text)) {
      const std::string word = text.substr(span.begin, span.end - span.begin);
      const std::string scrambled = scramble.substr(span.begin, span.end - span.begin);
      const WordGiveaways found = GiveawaysOf(scrambled, word);
      const QByteArray said = QByteArray::fromStdString(scrambled + " for " + word);
      QVERIFY2(!found.rotated && !found.reversed, said.constData());
      QVERIFY2(!found.unwanted, said.constData());
      if (word.size() >= 3) QVERIFY2(found.run <= (word.size() >= LongWord ? FairRun + 1 : FairRun), said.constData());
    }
  }

  // What the measure itself sees; the scrambler and the check both rely
  // on it.
  void giveawaysMeasured_data() {
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("runAt");
    QTest::addColumn<int>("inPlace");
    QTest::newRow("rotation") << "YCLOUD" << "CLOUDY" << true << false << 5 << 1 << 0;
    QTest::newRow("reversal") << "WASGIJ" << "JIGSAW" << false << true << 1 << 5 << 0;
    QTest::newRow("rotation and reversal") << "ANANAB" << "BANANA" << true << true << 5 << 0 << 0;
    QTest::newRow("piece kept") << "OCCOLATEH" << "CHOCOLATE" << false << false << 6 << 2 << 0;
    QTest::newRow("short runs, letters in place") << "TOHSBORTUH" << "TOOTHBRUSH" << false << false << 2 << 0 << 4;
    // Two letters have one other order: it is neither called a rotation
    // nor a reversal, as no scramble could avoid it.
    QTest::newRow("two letters") << "FO" << "OF" << false << false << 1 << 1 << 0;
    QTest::newRow("three letters turned") << "CAB" << "ABC" << true << false << 2 << 1 << 0;
  }

  void giveawaysMeasured() {
    QFETCH(QString, scrambled);
    QFETCH(QString, word);
    QFETCH(bool, rotated);
    QFETCH(bool, reversed);
    QFETCH(int, run);
    QFETCH(int, runAt);
    QFETCH(int, inPlace);
    const WordGiveaways found = GiveawaysOf(scrambled.toStdString(), word.toStdString());
    QCOMPARE(found.rotated, rotated);
    QCOMPARE(found.reversed, reversed);
    QCOMPARE(int(found.run), run);
    QCOMPARE(int(found.runAt), runAt);
    QCOMPARE(int(found.inPlace), inPlace);
  }

  // A slur's first letters read as the slur: PENGUIN's old scramble began
  // with them. The list holds fragments, so longer forms are caught too.
  void unwantedFragments_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");  // empty: clean
    QTest::newRow("slur's start") << "NIGPEUN" << "NIG";
    QTest::newRow("longer form") << "XNIGGAX" << "NIG";
    QTest::newRow("swear word") << "UFCKSHIT" << "SHIT";
    QTest::newRow("inside a phrase") << "OLD TWATER" << "TWAT";
    QTest::newRow("clean") << "UPNEGIN" << "";
    QTest::newRow("clean phrase") << "LUBE NOMO" << "";
  }

  void unwantedFragments() {
    QFETCH(QString, text);
    QFETCH(QString, found);
    const auto word = UnwantedWordIn(text.toStdString());
    QCOMPARE(word ? QString::fromUtf8(word->data(), qsizetype(word->size())) : QString(), found);
  }

  void penguinIsClean() {
    const std::string scramble = Scramble("PENGUIN");
    QVERIFY2(!UnwantedWordIn(scramble), scramble.c_str());
  }

  // The scrambles are part of the shipped files: the same answers must give
  // the same files on every compiler and library, so a few are pinned.
  void scramblesArePinned_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("scramble");
    QTest::newRow("daily word") << "CHOCOLATE" << "OOHLTCCEA";
    QTest::newRow("bonus phrase") << "BLUE MOON" << "UBEL ONOM";
    QTest::newRow("repeated letters") << "BANANA" << "AAABNN";
  }

  void scramblesArePinned() {
    QFETCH(QString, answer);
    QFETCH(QString, scramble);
    QCOMPARE(QString::fromStdString(Scramble(answer.toStdString())), scramble);
  }

  void unscramblableAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("scramblable");
    QTest::newRow("one letter") << "A" << false;
    QTest::newRow("one letter repeated") << "ZZ" << false;
    QTest::newRow("one bad word") << "A ZZ CAKE" << false;
    QTest::newRow("single letters") << "A I" << false;
    QTest::newRow("fine") << "A CAKE" << true;
  }

  void unscramblableAnswers() {
    QFETCH(QString, answer);
    QFETCH(bool, scramblable);
    QCOMPARE(CanScramble(answer.toStdString()), scramblable);
  }

  // The generator's output is part of the shipped files: pin it so a change
  // of compiler or library cannot quietly reshuffle every pack.
  void generatorIsPinned() {
    Random random(SeedOf("STORK"));
    QCOMPARE(SeedOf(""), std::uint64_t{0xCBF29CE484222325ULL});
    Random zero(0);
    QCOMPARE(zero.Next(), std::uint64_t{0xE220A8397B1DCDAFULL});
    QList<quint64> first;
    for (int i = 0; i < 12; ++i) first << quint64(random.Below(7));
    QCOMPARE(first, (QList<quint64>{5, 6, 3, 1, 4, 3, 0, 0, 2, 0, 2, 6}));
  }

  // Below is fair: every value of the range comes up about as often.
  void belowCoversItsRangeEvenly_data() {
    QTest::addColumn<quint64>("bound");
    QTest::newRow("1") << quint64(1);
    QTest::newRow("2") << quint64(2);
    QTest::newRow("7") << quint64(7);
    QTest::newRow("10") << quint64(10);
  }
  void belowCoversItsRangeEvenly() {
    QFETCH(quint64, bound);
    Random random(SeedOf("fair"));
    const int draws = 7000;
    QList<int> counts(int(bound), 0);
    for (int i = 0; i < draws; ++i) {
      const std::uint64_t value = random.Below(bound);
      QVERIFY2(value < bound, qPrintable(QString::number(value)));
      ++counts[int(value)];
    }
    // A fair die: each face within a fifth of its share (about six
    // standard deviations for 7000 draws of 10 faces).
    const double share = double(draws) / double(bound);
    for (int face = 0; face < int(bound); ++face) {
      QVERIFY2(qAbs(counts[face] - share) <= share / 5, qPrintable(QString("%1: %2").arg(face).arg(counts[face])));
    }
  }
};

DARADAZEV_TEST_GUILESS_MAIN(PackScrambleTest)
#include "test_pack_scramble.moc"
