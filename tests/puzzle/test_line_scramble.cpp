// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <random>
#include <string>

#include "puzzle/puzzle_tables.h"
#include "puzzle/text.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

// Lets std::string serve as a data column read back by QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {
// Each int is cut to one byte, so hex values 0..255 map to exactly those bytes.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}
}  // namespace

class LineScrambleTest : public QObject {
  Q_OBJECT

 private slots:
  void encodes_data() {
    QTest::addColumn<std::string>("plain");
    QTest::addColumn<std::string>("encoded");
    QTest::newRow("empty") << std::string() << std::string();
    // The expected bytes are the complement of each byte plus its 1-based position: 'a' is 0x61,
    // plus 1 is 0x62, complemented is 0x9D. Applying the same step again returns the input, which
    // encodes() checks in both directions.
    QTest::newRow("abc") << std::string("abc") << Bytes({0x9D, 0x9B, 0x99});
    QTest::newRow("zero bytes are ordinary") << Bytes({0, 0, 0}) << Bytes({0xFE, 0xFD, 0xFC});
    // 0xFF + 1 wraps to 0x00, whose complement is 0xFF.
    QTest::newRow("sum wraps past 255") << Bytes({0xFF, 0xFE}) << Bytes({0xFF, 0xFF});
    // A blank kept at the end of a daily line decodes into the upper half.
    QTest::newRow("blank at position 5") << std::string("ABCD ") << Bytes({0xBD, 0xBB, 0xB9, 0xB7, 0xDA});
  }
  void encodes() {
    QFETCH(std::string, plain);
    QFETCH(std::string, encoded);
    QCOMPARE(EnDeCrypt(plain), encoded);
    QCOMPARE(EnDeCrypt(encoded), plain);
  }

  // Positions keep counting past 255: byte 256 adds 0, byte 257 adds 1.
  void positions_past_255() {
    const std::string zeros(300, '\0');
    const std::string out = EnDeCrypt(zeros);
    QCOMPARE(out.size(), zeros.size());
    // At position 255, 0 + 255 = 0xFF, complemented 0x00; at 256 the sum wraps to 0x00,
    // complemented 0xFF.
    QCOMPARE(static_cast<unsigned char>(out[254]), 0u);    // position 255
    QCOMPARE(static_cast<unsigned char>(out[255]), 255u);  // position 256
    QCOMPARE(static_cast<unsigned char>(out[256]), 254u);  // position 257
  }

  void round_trip_data() {
    QTest::addColumn<int>("length");
    // Lengths sit on either side of the 60-byte line limit and of the 256 wrap of the position.
    for (int length : {1, 2, 10, 59, 60, 61, 255, 256, 257, 1000}) {
      QTest::newRow(qPrintable(QString::number(length))) << length;
    }
  }
  void round_trip() {
    QFETCH(int, length);
    // Seeding with the length makes each row's random bytes the same on every run.
    std::mt19937 random(static_cast<unsigned>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    for (char& c : text) c = static_cast<char>(random() & 0xFF);
    QCOMPARE(EnDeCrypt(EnDeCrypt(text)), text);
  }

  // Printable lines of up to 60 bytes encode into 0x45..0xDE, so no encoded
  // line holds a line end or a byte the bonus trimming would remove.
  void printable_text_stays_in_safe_band() {
    // The extremes come from 0x20 at position 1 (0x21, complemented 0xDE) and 0x7E at position 60
    // (0xBA, complemented 0x45).
    for (int position = 1; position <= 60; ++position) {
      for (int c = 0x20; c <= 0x7E; ++c) {
        std::string text(static_cast<std::size_t>(position), 'A');
        text.back() = static_cast<char>(c);
        const auto byte = static_cast<unsigned char>(EnDeCrypt(text).back());
        QVERIFY2(byte >= 0x45 && byte <= 0xDE, qPrintable(QString("%1 at %2").arg(c).arg(position)));
      }
    }
  }

  void trim_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("trimmed");
    QTest::newRow("empty") << std::string() << std::string();
    // These rows expect every byte up to 0x20 to be removed from both ends, while bytes inside the
    // text are kept.
    QTest::newRow("only control bytes") << Bytes({0x00, 0x09, 0x20, 0x1F}) << std::string();
    QTest::newRow("both ends") << std::string("\t  ab c \r\n") << std::string("ab c");
    QTest::newRow("0x21 and 0x7F stay") << std::string("!x\x7F") << std::string("!x\x7F");
    QTest::newRow("high bytes stay") << Bytes({0xA0, 'x', 0xFF}) << Bytes({0xA0, 'x', 0xFF});
    QTest::newRow("nul inside stays") << Bytes({0, 'a', 0, 'b', 0}) << Bytes({'a', 0, 'b'});
  }
  void trim() {
    QFETCH(std::string, text);
    QFETCH(std::string, trimmed);
    QCOMPARE(Trim(text), trimmed);
  }

  void upper_case_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("upper");
    QTest::newRow("letters") << std::string("azAZ") << std::string("AZAZ");
    // Backtick and brace border a and z, and @ and [ border A and Z, so these rows expect only
    // a..z to change.
    QTest::newRow("neighbours of a and z") << std::string("`{@[") << std::string("`{@[");
    QTest::newRow("latin-1 letters untouched") << Bytes({0xE9, 0xFC}) << Bytes({0xE9, 0xFC});
    QTest::newRow("mixed") << std::string("hello world 42!") << std::string("HELLO WORLD 42!");
  }
  void upper_case() {
    QFETCH(std::string, text);
    QFETCH(std::string, upper);
    QCOMPARE(UpperCase(text), upper);
  }

  void numbers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("twoDigits");
    QTest::newRow("0") << 0 << "0" << "00";
    QTest::newRow("5") << 5 << "5" << "05";
    QTest::newRow("9") << 9 << "9" << "09";
    QTest::newRow("10") << 10 << "10" << "10";
    QTest::newRow("59") << 59 << "59" << "59";
    QTest::newRow("100") << 100 << "100" << "100";
    // These rows expect TwoDigits to put a '0' before any value below 10, negatives included,
    // rather than padding to a fixed width.
    QTest::newRow("-34") << -34 << "-34" << "0-34";
    QTest::newRow("min") << INT32_MIN << "-2147483648" << "0-2147483648";
    QTest::newRow("max") << INT32_MAX << "2147483647" << "2147483647";
  }
  void numbers() {
    QFETCH(int, value);
    QFETCH(QString, decimal);
    QFETCH(QString, twoDigits);
    QCOMPARE(QString::fromStdString(DecimalText(value)), decimal);
    QCOMPARE(QString::fromStdString(TwoDigits(value)), twoDigits);
  }

  void table_entries_are_checked_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<bool>("bonus");
    // The rows test each edge: daily lines are valid for 1..1026, bonus lines for 1..204, and
    // anything else is expected to throw std::out_of_range.
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << true << true;
    QTest::newRow("204") << 204 << true << true;
    QTest::newRow("205") << 205 << true << false;
    QTest::newRow("1026") << 1026 << true << false;
    QTest::newRow("1027") << 1027 << false << false;
    QTest::newRow("-7") << -7 << false << false;
    QTest::newRow("min") << INT32_MIN << false << false;
  }
  void table_entries_are_checked() {
    QFETCH(int, k);
    QFETCH(bool, daily);
    QFETCH(bool, bonus);
    // A fresh table per row, so a line set in one row cannot satisfy another.
    PuzzleTables tables;
    if (daily) {
      // k - 1 is converted only in the valid branch, where k is at least 1, so the 1-based index
      // never wraps.
      tables.DailyLines[static_cast<std::size_t>(k) - 1].assign("d");
      QCOMPARE(tables.Daily(k).str(), std::string("d"));
    } else {
      QVERIFY_THROWS_EXCEPTION(std::out_of_range, tables.Daily(k));
    }
    if (bonus) {
      tables.BonusLines[static_cast<std::size_t>(k) - 1].assign("b");
      QCOMPARE(tables.Bonus(k).str(), std::string("b"));
    } else {
      QVERIFY_THROWS_EXCEPTION(std::out_of_range, tables.Bonus(k));
    }
  }
};

DARADAZEV_TEST_GUILESS_MAIN(LineScrambleTest)
#include "test_line_scramble.moc"
