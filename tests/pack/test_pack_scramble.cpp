// SPDX-License-Identifier: GPL-3.0-or-later
// The scrambles daradazev-pack makes: fair for any answer the rules allow.
#include <QTest>

#include <string>

#include "pack/content_rules.h"
#include "pack/scramble.h"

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
  }

  void avoidsUnwantedWords() {
    QFETCH(QString, answer);
    QFETCH(QString, unwanted);
    const QString scramble = QString::fromStdString(Scramble(answer.toStdString()));
    QVERIFY2(!scramble.contains(unwanted), qPrintable(scramble));
    QVERIFY(!ScrambleFault(scramble.toStdString(), answer.toStdString()));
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

QTEST_GUILESS_MAIN(PackScrambleTest)
#include "test_pack_scramble.moc"
