// SPDX-License-Identifier: GPL-3.0-or-later
// German packs in the pack tool: answers with umlauts, ß kept out, German
// word lists read from UTF-8 with their nouns counted, the language taken
// from the command line or the word list, German clue forms; and the
// English rules left as they were.
#include <QTest>

#include <string>
#include <vector>

#include "pack/clue_giveaway.h"
#include "pack/content_rules.h"
#include "pack/difficulty.h"
#include "pack/fair_scramble.h"
#include "pack/frequency_list.h"
#include "pack/german_levels.h"
#include "pack/language.h"
#include "pack/scramble.h"
#include "pack/unwanted_words.h"
#include "pack/word_list.h"
#include "test_main.h"

using namespace daradazev::pack;

Q_DECLARE_METATYPE(Language)

namespace {

// A German list as Debian's wngerman writes it: UTF-8, nouns with a
// capital, every inflected form an entry of its own.
const char* const GermanList =
    "Regen\n"      // the noun
    "gerne\n"      // an adverb with its letters
    "Engel\n"
    "Äpfel\n"
    "Käse\n"
    "ADAC\n"       // an abbreviation: no word
    "Straße\n"     // ß: no answer can hold it
    "Tür\n"
    "rot\n"
    "Tor\n"
    "O'Neill\n";

// Sets the language for one test and puts English back after it, so no
// test leaks its language into the next.
class LanguageScope {
 public:
  explicit LanguageScope(Language language) { SetPackLanguage(language); }
  ~LanguageScope() { SetPackLanguage(Language::English); }
};

}  // namespace

class PackGermanTest : public QObject {
  Q_OBJECT

 private slots:
  void answerLetters_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("answer");  // Latin-1
    QTest::addColumn<QByteArray>("fault");   // empty: accepted

    QTest::newRow("English plain") << Language::English << QByteArray("STORK") << QByteArray();
    QTest::newRow("English refuses an umlaut") << Language::English << QByteArray("K\xC4SE") << QByteArray("must be capitals A to Z ");
    QTest::newRow("German plain") << Language::German << QByteArray("REGEN") << QByteArray();
    QTest::newRow("German \xC3\x84") << Language::German << QByteArray("K\xC4SE") << QByteArray();
    QTest::newRow("German \xC3\x96") << Language::German << QByteArray("M\xD6WE") << QByteArray();
    QTest::newRow("German \xC3\x9C") << Language::German << QByteArray("T\xDCTE") << QByteArray();
    QTest::newRow("German small umlaut") << Language::German << QByteArray("K\xE4SE")
                                         << QByteArray("must be capitals A to Z, \xC3\x84, \xC3\x96 and \xC3\x9C ");
    QTest::newRow("German \xC3\x89") << Language::German << QByteArray("CAF\xC9")
                                     << QByteArray("must be capitals A to Z, \xC3\x84, \xC3\x96 and \xC3\x9C ");
    QTest::newRow("German \xC3\x9F") << Language::German << QByteArray("STRA\xDF" "E")
                                     << QByteArray("holds \xC3\x9F, which has no capital");
  }
  void answerLetters() {
    QFETCH(Language, language);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, fault);
    LanguageScope scope(language);
    const auto daily = DailyAnswerFault(answer.toStdString());
    const auto bonus = BonusAnswerFault((answer + " " + answer).toStdString());
    if (fault.isEmpty()) {
      QVERIFY2(!daily, daily ? daily->c_str() : "");
      QVERIFY2(!bonus, bonus ? bonus->c_str() : "");
    } else {
      QVERIFY(daily && bonus);
      QVERIFY2(QByteArray::fromStdString(*daily).contains(fault), daily->c_str());
      QVERIFY2(QByteArray::fromStdString(*bonus).contains(fault), bonus->c_str());
    }
  }

  // An umlaut is one letter of the word: the scramble moves it as any other
  // and the checks of a fair scramble see it.
  void umlautsAreScrambled() {
    LanguageScope scope(Language::German);
    for (const std::string answer : {"M\xC4" "DCHEN", "T\xDC" "R", "\xD6L", "GL\xDC" "CK", "\xC4RGER \xDC" "BER"}) {
      const std::string scramble = Scramble(answer);
      const auto fault = ScrambleFault(scramble, answer);
      QVERIFY2(!fault, fault ? fault->c_str() : answer.c_str());
      QCOMPARE(AnagramKey(scramble), AnagramKey(answer));
    }
  }

  // A German player reads German words at a glance: the scrambles of a
  // German pack avoid them, an English pack's rules stay as they were.
  void germanUnwantedWords() {
    QVERIFY(!UnwantedWordIn("EFICKR"));
    {
      LanguageScope scope(Language::German);
      QCOMPARE(UnwantedWordIn("EFICKR"), std::optional<std::string_view>("FICK"));
    }
  }

  void germanWordList() {
    LanguageScope scope(Language::German);
    const WordList list = WordList::FromText(GermanList);
    // Nouns count: REGEN is a word and its rival GERNE is found.
    QVERIFY(list.Contains("REGEN"));
    QCOMPARE(list.OtherAnagrams("REGEN"), std::vector<std::string>{"GERNE"});
    // UTF-8 umlauts become the Latin-1 capitals of the pack.
    QVERIFY(list.Contains("\xC4PFEL"));
    QVERIFY(list.Contains("K\xC4SE"));
    QVERIFY(list.Contains("T\xDCR"));
    QCOMPARE(list.OtherAnagrams("ROT"), std::vector<std::string>{"TOR"});
    // Abbreviations, ß and apostrophes are no words a player types.
    QVERIFY(!list.Contains("ADAC"));
    QVERIFY(!list.Contains("STRASSE"));
    QCOMPARE(list.size(), std::size_t(8));
  }

  // The same list read with the English rules: capitalised entries are
  // names, and entries with letters beyond a to z are left out.
  void englishRulesUnchanged() {
    const WordList list = WordList::FromText(GermanList);
    QVERIFY(!list.Contains("REGEN"));
    QVERIFY(list.Contains("GERNE"));
    QCOMPARE(list.size(), std::size_t(2));  // gerne, rot
  }

  void languageOfWordList_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Language>("language");
    QTest::newRow("German list") << QByteArray(GermanList) << Language::German;
    QByteArray english;
    for (int i = 0; i < 300; ++i) english += "word\n";
    QTest::newRow("English list") << english << Language::English;
    // An English list with a loan word or two stays English.
    QTest::newRow("English list with \xC3\xBC" "ber") << english + "\xC3\xBC" "ber\n" << Language::English;
    QTest::newRow("empty") << QByteArray() << Language::English;
  }
  void languageOfWordList() {
    QFETCH(QByteArray, text);
    QFETCH(Language, language);
    QCOMPARE(LanguageOfWordList(text.toStdString()), language);
  }

  void parseLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");  // -1: none
    QTest::newRow("de") << "de" << int(Language::German);
    QTest::newRow("en") << "en" << int(Language::English);
    QTest::newRow("locale") << "de_AT.UTF-8" << int(Language::German);
    QTest::newRow("French") << "fr" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("German in German") << "deutsch" << -1;
  }
  void parseLanguage() {
    QFETCH(QString, code);
    QFETCH(int, language);
    const auto parsed = ParseLanguage(code.toStdString());
    QCOMPARE(parsed ? int(*parsed) : -1, language);
  }

  // German clues: words with umlauts are whole words, and the forms of a
  // German noun lead back to it.
  // How common a German word is: in the subtitle frequency list, met in
  // German text (as it stands or with an ending), only in the word list,
  // or in none. The text is read as German prints it: UTF-8 umlauts,
  // „quotes“ and dashes between words.
  void germanWordLevels_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("level");
    QTest::newRow("heard in films") << QByteArray("HUND") << 0;
    QTest::newRow("heard with an ending") << QByteArray("K\xC4" "FER") << 0;
    QTest::newRow("as it stands in the text") << QByteArray("TANZEN") << 1;
    QTest::newRow("text with an ending") << QByteArray("HEXE") << 1;
    QTest::newRow("umlaut from UTF-8") << QByteArray("B\xC4" "CKER") << 1;
    QTest::newRow("after a German quote") << QByteArray("DIE") << 1;
    QTest::newRow("before a dash") << QByteArray("SAGTE") << 1;
    QTest::newRow("noun of the list only") << QByteArray("TANNE") << 2;
    QTest::newRow("list word with an ending") << QByteArray("AHORN") << 2;
    QTest::newRow("in none") << QByteArray("ZWIRBEL") << 3;
    QTest::newRow("part of a word Latin-1 cannot write") << QByteArray("\xD3" "DZ") << 3;
    QTest::newRow("no ending without a stem") << QByteArray("EN") << 3;
  }

  void germanWordLevels() {
    QFETCH(QByteArray, word);
    QFETCH(int, level);
    const WordLevels levels = GermanFrequencyLevels(
        RankedWords("Hund\nK\xC3\xA4" "fern\n", "german.txt"),
        "\xE2\x80\x9E" "Die Hexen tanzen\xE2\x80\x9C \xE2\x80\x93sagte der B\xC3\xA4" "cker. \xC5\x81\xC3\xB3" "dz\n",
        "Tanne\nAhorne\nHexe\n");
    QCOMPARE(levels.Lists(), 3);
    QCOMPARE(levels.LevelOf(word.toStdString()), level);
    QCOMPARE(levels.IsRare(word.toStdString()), level >= GermanRareLevel);
  }

  // A German opening that jumps from everyday to rare words is found out,
  // as an English one is.
  void germanOpeningIsMeasured() {
    const WordLevels levels = GermanFrequencyLevels(RankedWords("Hund\nKatze\nMaus\nPferd\n", "german.txt"), "",
                                                    "Zwirbel\nKnorpel\nGriebe\nMolch\n");
    const std::vector<std::string> daily = {"", "HUND", "", "KATZE", "", "MAUS", "", "PFERD",
                                            "", "ZWIRBEL", "", "KNORPEL", "", "GRIEBE", "", "MOLCH"};
    const std::vector<double> difficulties = RoundDifficulties(daily, 2, levels);
    QCOMPARE(difficulties, (std::vector<double>{4.5, 10.25}));
    const Problems found = CheckDifficultyCurve(difficulties, FileLines("d"));
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY2(found[0].message.find("round 2 has difficulty 10.25") != std::string::npos, found[0].message.c_str());
  }

  // Long is measured by each language's own words: two common German
  // words of nine letters share a round, as two of eight do in English;
  // two of ten do not, in either language.
  void longWordsByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("round");
    QTest::addColumn<QString>("said");
    const QStringList nine{"STECKDOSE", "SCHLITTEN", "HUND", "MAUS"};
    const QStringList ten{"SCHOKOLADE", "KLARINETTE", "HUND", "MAUS"};
    QTest::newRow("German, nine letters twice") << int(Language::German) << nine << QString();
    QTest::newRow("German, ten letters twice")
        << int(Language::German) << ten << QString("holds \"KLARINETTE\" (long) beside \"SCHOKOLADE\" (long)");
    QTest::newRow("English, nine letters twice")
        << int(Language::English) << nine << QString("holds \"SCHLITTEN\" (long) beside \"STECKDOSE\" (long)");
    QTest::newRow("English, eight letters twice")
        << int(Language::English) << QStringList{"DOWNPOUR", "SANDWICH", "HUND", "MAUS"} << QString();
  }

  void longWordsByLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, round);
    QFETCH(QString, said);
    WordLevels levels;
    std::vector<std::string> answers;
    for (const QString& word : round) answers.push_back(word.toStdString());
    levels.AddWords(answers);
    levels.SetRareLevel(1);
    std::vector<std::string> daily;
    for (const std::string& answer : answers) daily.insert(daily.end(), {"", answer});
    const Problems found = CheckHardWordsApart(daily, 1, levels, Language(language), FileLines("d"));
    QCOMPARE(found.size(), std::size_t(said.isEmpty() ? 0 : 1));
    if (!said.isEmpty()) QVERIFY2(QString::fromStdString(found[0].message).contains(said), found[0].message.c_str());
  }

  void germanClueGiveaways_data() {
    QTest::addColumn<QByteArray>("clue");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("holds");  // empty: no giveaway
    QTest::newRow("plural with umlaut") << QByteArray("Viele B\xE4ume im Wald") << QByteArray("BAUM") << QByteArray("B\xC3\xA4ume");
    QTest::newRow("piece of a compound") << QByteArray("Hier wohnen Bienen") << QByteArray("BIENENSTOCK") << QByteArray("Bienen");
    QTest::newRow("plural in -en") << QByteArray("Drei kleine Hasen") << QByteArray("HASE") << QByteArray("Hasen");
    QTest::newRow("fair clue") << QByteArray("Er versteckt bunte Eier im Garten") << QByteArray("OSTERHASE") << QByteArray();
    QTest::newRow("umlaut word is not cut") << QByteArray("Ein K\xE4ser") << QByteArray("SER") << QByteArray();
  }
  void germanClueGiveaways() {
    QFETCH(QByteArray, clue);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, holds);
    LanguageScope scope(Language::German);
    const auto giveaway = ClueGiveaway(clue.toStdString(), answer.toStdString());
    if (holds.isEmpty()) {
      QVERIFY2(!giveaway, giveaway ? giveaway->c_str() : "");
    } else {
      QVERIFY(giveaway);
      QVERIFY2(QByteArray::fromStdString(*giveaway).contains(holds), giveaway->c_str());
    }
  }
};

DARADAZEV_TEST_GUILESS_MAIN(PackGermanTest)
#include "test_pack_german.moc"
