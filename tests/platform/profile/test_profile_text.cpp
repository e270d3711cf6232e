// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <string>

#include "platform/profile/profile_text.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

// Lets QTest data columns hold std::string values.
Q_DECLARE_METATYPE(std::string)

class ProfileTextTest : public QObject {
  Q_OBJECT

 private slots:
  void read_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("key");
    QTest::addColumn<std::string>("value");
    // A value that no row stores, so a missing key is told apart from an empty value.
    const std::string fallback = "<none>";
    QTest::newRow("plain") << std::string("[Config]\nScrangle=9\n") << std::string("Scrangle") << std::string("9");
    // Section and key names match regardless of case.
    QTest::newRow("names in another case")
        << std::string("[CONFIG]\nscrangle=9\n") << std::string("Scrangle") << std::string("9");
    // Spaces and tabs around the section name, the key and the value are dropped.
    QTest::newRow("blanks around names and value")
        << std::string("  [ Config ]  \n\t Scrangle \t=  9 \t\n") << std::string("Scrangle") << std::string("9");
    QTest::newRow("CR LF lines")
        << std::string("[Config]\r\nScrangle=9\r\nBonus=4\r\n") << std::string("Scrangle") << std::string("9");
    // A trailing CR, with or without its LF, is not part of the value.
    QTest::newRow("CR LF cut short at the end")
        << std::string("[Config]\nBonus=4\r") << std::string("Bonus") << std::string("4");
    QTest::newRow("no line end at the end")
        << std::string("[Config]\nBonus=4") << std::string("Bonus") << std::string("4");
    QTest::newRow("first of duplicate keys")
        << std::string("[Config]\nBonus=4\nbonus=7\n") << std::string("Bonus") << std::string("4");
    // Only the first [Config] is searched, so Bonus in the second one is not found.
    QTest::newRow("first of duplicate sections")
        << std::string("[Config]\nOverall=1\n[config]\nOverall=2\nBonus=5\n")
        << std::string("Bonus") << fallback;
    QTest::newRow("key in another section")
        << std::string("[Other]\nBonus=4\n[Config]\n") << std::string("Bonus") << fallback;
    QTest::newRow("key before any section") << std::string("Bonus=4\n[Config]\n") << std::string("Bonus") << fallback;
    // Lines starting with ";" or "#" are comments, not keys.
    QTest::newRow("commented key")
        << std::string("[Config]\n;Bonus=4\n# Bonus=5\n") << std::string("Bonus") << fallback;
    // An empty value is returned as empty, not as the fallback.
    QTest::newRow("empty value") << std::string("[Config]\nBonus=\n") << std::string("Bonus") << std::string();
    // The line is split at the first "=", with blanks inside the value kept and those at its ends
    // dropped.
    QTest::newRow("value with = and blanks inside")
        << std::string("[Config]\nBonus= a = b \n") << std::string("Bonus") << std::string("a = b");
    QTest::newRow("prefix of a key is not the key")
        << std::string("[Config]\nBonusX=4\n") << std::string("Bonus") << fallback;
    // A byte order mark before the first header does not hide it.
    QTest::newRow("byte order mark")
        << std::string("\xEF\xBB\xBF[Config]\nBonus=4\n") << std::string("Bonus") << std::string("4");
    QTest::newRow("empty text") << std::string() << std::string("Bonus") << fallback;
  }
  void read() {
    QFETCH(std::string, text);
    QFETCH(std::string, key);
    QFETCH(std::string, value);
    QCOMPARE(ProfileReadString(text, "Config", key, "<none>"), value);
  }

  // Writing one key keeps every other byte: sections, comments, blank lines,
  // spelling of names and each line's own line end.
  void write_data() {
    // Each row writes 9 to the key in [Config] and must produce exactly the after text.
    QTest::addColumn<std::string>("before");
    QTest::addColumn<std::string>("key");
    QTest::addColumn<std::string>("after");
    // Empty text gets a new section and key with LF line ends.
    QTest::newRow("new file")
        << std::string() << std::string("Scrangle") << std::string("[Config]\nScrangle=9\n");
    // The name's spelling and everything up to the value stay, while the old value and its
    // trailing blanks are replaced: "SCRANGLE = 1017  " becomes "SCRANGLE = 9".
    QTest::newRow("existing key, name spelt its own way")
        << std::string("; mine\n[config]\nSCRANGLE = 1017  \nBonus=4\n\n[Other]\nx=y\n")
        << std::string("Scrangle")
        << std::string("; mine\n[config]\nSCRANGLE = 9\nBonus=4\n\n[Other]\nx=y\n");
    QTest::newRow("CR LF kept, mixed line ends untouched")
        << std::string("[Config]\r\nScrangle=1\r\nBonus=4\n")
        << std::string("Scrangle") << std::string("[Config]\r\nScrangle=9\r\nBonus=4\n");
    // The new key goes straight after the section's last key line, before its comment and blank
    // line; the same key under [Other] is untouched.
    QTest::newRow("missing key after the section's last key")
        << std::string("[Config]\nBonus=4\n; note\n\n[Other]\nScrangle=5\n")
        << std::string("Scrangle")
        << std::string("[Config]\nBonus=4\nScrangle=9\n; note\n\n[Other]\nScrangle=5\n");
    QTest::newRow("missing key in a section without keys")
        << std::string("[Config]\n\n[Other]\n") << std::string("Scrangle")
        << std::string("[Config]\nScrangle=9\n\n[Other]\n");
    // The added line takes the CR LF ending the file's lines use.
    QTest::newRow("missing key, CR LF file")
        << std::string("[Config]\r\nBonus=4\r\n") << std::string("Scrangle")
        << std::string("[Config]\r\nBonus=4\r\nScrangle=9\r\n");
    QTest::newRow("missing key, last line without line end")
        << std::string("[Config]\nBonus=4") << std::string("Scrangle")
        << std::string("[Config]\nBonus=4\nScrangle=9\n");
    // A CR at the very end is a CR LF cut short: an LF completes it, and
    // the value before it reads the same before and after.
    QTest::newRow("last line ending in a lone CR")
        << std::string("[Config]\nBonus=4\r") << std::string("Scrangle")
        << std::string("[Config]\nBonus=4\r\nScrangle=9\n");
    // The lone CR is completed to CR LF, yet the new lines get LF, since the file has no complete
    // CR LF line.
    QTest::newRow("missing section after a last line ending in CR")
        << std::string("x=y\r") << std::string("Scrangle")
        << std::string("x=y\r\n[Config]\nScrangle=9\n");
    // The unended last line gets the file's CR LF, and the new section follows with the same line
    // ends.
    QTest::newRow("missing section appended")
        << std::string("[Other]\r\nx=y") << std::string("Scrangle")
        << std::string("[Other]\r\nx=y\r\n[Config]\r\nScrangle=9\r\n");
    QTest::newRow("only the first of duplicate keys")
        << std::string("[Config]\nScrangle=1\nScrangle=2\n") << std::string("Scrangle")
        << std::string("[Config]\nScrangle=9\nScrangle=2\n");
    // The key is added to the first [Config] only; the second keeps its own value.
    QTest::newRow("only the first of duplicate sections")
        << std::string("[Config]\nBonus=1\n[Config]\nScrangle=2\n") << std::string("Scrangle")
        << std::string("[Config]\nBonus=1\nScrangle=9\n[Config]\nScrangle=2\n");
    // A commented-out key is no key: the section has none, so the new key
    // goes right under the header.
    QTest::newRow("commented key is not the key")
        << std::string("[Config]\n;Scrangle=1\n") << std::string("Scrangle")
        << std::string("[Config]\nScrangle=9\n;Scrangle=1\n");
    QTest::newRow("empty value filled")
        << std::string("[Config]\nScrangle=\n") << std::string("Scrangle")
        << std::string("[Config]\nScrangle=9\n");
    // CRs inside a line do not split it, so no line starts with Scrangle and the key is added
    // after the last key line, all other bytes kept.
    QTest::newRow("odd bytes elsewhere kept")
        << std::string("\xEF\xBB\xBF[Config]\n\xE9t\xE9=\x01\r\rScrangle=3\n")
        << std::string("Scrangle")
        << std::string("\xEF\xBB\xBF[Config]\n\xE9t\xE9=\x01\r\rScrangle=3\nScrangle=9\n");
  }
  void write() {
    QFETCH(std::string, before);
    QFETCH(std::string, key);
    QFETCH(std::string, after);
    const std::string written = ProfileWriteInteger(before, "Config", key, 9);
    QCOMPARE(written, after);
    // Reading back right after writing must give "9" in every row.
    QCOMPARE(ProfileReadString(written, "Config", key, ""), std::string("9"));
  }

  void write_then_read_many_values_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0;
    QTest::newRow("-34") << -34;
    // The extremes check that the full range of int is written and read back as std::to_string
    // spells it.
    QTest::newRow("min") << INT32_MIN;
    QTest::newRow("max") << INT32_MAX;
  }
  void write_then_read_many_values() {
    QFETCH(int, value);
    std::string text = "[Config]\nOverall=77\n";
    text = ProfileWriteInteger(text, "Config", "Overall", value);
    QCOMPARE(ProfileReadString(text, "Config", "Overall", ""), std::to_string(value));
    // Only the value changes: the rest of the file stays byte for byte.
    QCOMPARE(text, "[Config]\nOverall=" + std::to_string(value) + "\n");
  }
};

DARADAZEV_TEST_GUILESS_MAIN(ProfileTextTest)
#include "test_profile_text.moc"
