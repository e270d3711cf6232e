// SPDX-License-Identifier: GPL-3.0-or-later
// What an editor reads in a pack beyond its format: scrambles that read
// backward, sit a few swaps from their word or read as another word;
// short bonus words that always look the same; answers and clues that give
// other rounds away; the difficulty curve. Also the pieces of text handling
// the tool shares, and what a failed put-back after a build says.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "pack/answer_overlap.h"
#include "pack/checks.h"
#include "pack/content_rules.h"
#include "pack/difficulty.h"
#include "pack/fair_scramble.h"
#include "pack/file_io.h"
#include "pack/frequency_list.h"
#include "pack/plain_pack.h"
#include "pack/problems.h"
#include "pack/scramble.h"
#include "pack/screen_words.h"
#include "pack/text.h"
#include "test_main.h"

using namespace daradazev::pack;

namespace {

// The words and misspellings the rules below are shown, as a word list
// would hold them (names in capitals count).
ScreenWords SomeScreenWords() {
  // Word lists are newline-separated text, and misspellings are one "wrong->right" pair per line.
  // NAD and AMP read as words here and ADN, TEH and HTE as misspellings, which the short-word rows
  // and tests below depend on.
  ScreenWords screen;
  screen.AddWordList("Holst\nnad\nAmp\nubs\nsloth\nit's\n");
  screen.AddMisspellings("teh->the\nadn->and\nhte->the\n");
  return screen;
}

// Daily lines of rounds of four answers each (scrambles reversed, which no
// rule below looks at).
std::vector<std::string> DailyTable(const std::vector<std::string>& answers) {
  std::vector<std::string> lines;
  for (const std::string& answer : answers) {
    lines.push_back(std::string(answer.rbegin(), answer.rend()));
    lines.push_back(answer);
  }
  // Pads with empty lines, or cuts, to one fixed length however many answers are given, so every
  // test hands the checks a table of the same size.
  lines.resize(1026);
  return lines;
}

std::vector<std::string> BonusTable(const std::vector<std::pair<std::string, std::string>>& rounds) {
  std::vector<std::string> lines;
  for (const auto& [clue, answer] : rounds) {
    lines.push_back(Scramble(answer));
    lines.push_back(clue);
    lines.push_back(answer);
  }
  // Pads with empty lines, or cuts, to a fixed length, as DailyTable does.
  lines.resize(204);
  return lines;
}

// Joins problems as "file:line: message", one per line, for failure output and for contains()
// checks over all findings at once.
QString Said(const Problems& problems) {
  QString said;
  for (const Problem& p : problems) said += QString::fromStdString(p.file + ":" + std::to_string(p.line) + ": " + p.message) + '\n';
  return said;
}

}  // namespace

// QTest runs each private slot as a test. A slot named with a _data suffix supplies the rows that
// its namesake reads through QFETCH.
class PackContentTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is a scramble the pack once shipped (or its kind): the check
  // names what gives it away, and says "choose another answer" only where
  // the tool's own scramble cannot do better.
  void scrambleGiveaways_data() {
    // A row only needs to match part of the check's message, because the test looks for the
    // expected text with contains() rather than comparing it whole.
    QTest::addColumn<QString>("scramble");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");  // empty: nothing
    QTest::newRow("reversal rotated") << "NEVAEU" << "AVENUE" << "scramble \"NEVAEU\" is its answer \"AVENUE\" reversed and rotated";
    QTest::newRow("reversal rotated, in a phrase") << "UBEL OMNO" << "BLUE MOON" << "shows the word \"MOON\" reversed and rotated";
    QTest::newRow("near, read backward") << "YLERIFF" << "FIREFLY" << "is only 3 swaps of neighboring letters from its answer \"FIREFLY\"";
    QTest::newRow("near the answer") << "OMNOSNO" << "MONSOON" << "scramble \"OMNOSNO\" is only 3 swaps of neighboring letters from its answer \"MONSOON\" or its reversal";
    QTest::newRow("near the reversal") << "REDNLEVA" << "LAVENDER" << "is only 3 swaps of neighboring letters from its answer \"LAVENDER\"";
    QTest::newRow("near, repeated letters") << "ABBRRE" << "BARBER" << "is only 3 swaps";
    QTest::newRow("five letters, near") << "ASLDA" << "SALAD" << "is only 2 swaps of neighboring letters from its answer \"SALAD\" or its reversal; a fair scramble needs more than 2";
    QTest::newRow("five letters, near the reversal") << "HCTAY" << "YACHT" << "is only 2 swaps of neighboring letters";
    QTest::newRow("run read backward") << "CTOCSHHPO" << "HOPSCOTCH" << "keeps \"CTOCS\" of its answer \"HOPSCOTCH\" read backward";
    QTest::newRow("run read backward, four letters") << "SOUPOTC" << "OCTOPUS" << "read backward; a fair scramble keeps at most 3 letters in a row either way";
    QTest::newRow("a word twice, scrambled alike") << "EHY LDIEDD LDIEDD" << "HEY DIDDLE DIDDLE" << "scrambles the word \"DIDDLE\" alike both times";
    QTest::newRow("a word twice, scrambled apart") << "EHY LDIEDD DDELDI" << "HEY DIDDLE DIDDLE" << "";
    QTest::newRow("a name") << "HOLST" << "SLOTH" << "scramble \"HOLST\" reads as the word \"HOLST\" instead of its answer \"SLOTH\"";
    // Every order of THE is turned round or reads as some word; of those
    // only a misspelling is worse than the rest.
    QTest::newRow("short word turned, reading as a word") << "DURNE HET RAEEWHT" << "UNDER THE WEATHER" << "";
    QTest::newRow("a misspelling in a phrase") << "LSLIP TEH SBNAE" << "SPILL THE BEANS" << "shows the common misspelling \"TEH\" instead of the word \"THE\"";
    QTest::newRow("a short word in a phrase") << "MPA OT" << "MAP TO" << "";
    QTest::newRow("short word shown as a word") << "AMP OT" << "MAP TO" << "shows the word \"AMP\" instead of the word \"MAP\"";
    // Every other order of AND reads as a word or a misspelling: turning it
    // round is the lesser fault, and the tool's choice.
    QTest::newRow("short word turned to avoid words") << "TCSA NDA OSDG" << "CATS AND DOGS" << "";
  }

  // An empty expected text means the check must find nothing. Otherwise it must find exactly one
  // giveaway whose message holds that text and does not fall back on advising another answer.
  void scrambleGiveaways() {
    QFETCH(QString, scramble);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    const ScreenWords screen = SomeScreenWords();
    auto found = ScrambleGiveaways(scramble.toStdString(), answer.toStdString(), &screen);
    if (said.isEmpty()) {
      // On failure the first finding's text is printed, so a wrong extra giveaway shows what it
      // was.
      QVERIFY2(found.empty(), found.empty() ? "" : found.front().c_str());
      return;
    }
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(found.front()).contains(said), found.front().c_str());
    QVERIFY2(!QString::fromStdString(found.front()).contains("choose another answer"), found.front().c_str());
  }

  // The tool's own scrambles of the words the pack shipped giving them
  // away: none reads backward, sits near its word or reads as a word.
  void ownScramblesAreClean_data() {
    QTest::addColumn<QString>("answer");
    for (const char* word : {"AVENUE", "NOODLE", "FIREFLY", "LAVENDER", "FATHER", "OCTOPUS", "AVOCADO", "GIRAFFE",
                             "JAGUAR", "LAGOON", "FABRIC", "SQUARE", "CHEESE", "MIRROR", "CANNON", "MONSOON",
                             "BARBER", "BEETLE", "NEEDLE", "LAPTOP", "RIVER", "VOLCANO", "SLOTH", "TREASURE",
                             "SALAD", "YACHT", "CABLE", "JACKET", "HOPSCOTCH", "SCISSORS", "PENGUIN", "MILKSHAKE",
                             "HIGHWAY", "BASEBALL", "TERRIER"}) {
      QTest::newRow(word) << word;
    }
  }

  // Scrambles each word with the tool's own Scramble using the same screen words, then measures
  // the result against the word.
  void ownScramblesAreClean() {
    QFETCH(QString, answer);
    const ScreenWords screen = SomeScreenWords();
    const std::string word = answer.toStdString();
    const std::string scramble = Scramble(word, &screen);
    const WordGiveaways found = GiveawaysOf(scramble, word, &screen);
    // A forward run of kept letters is tolerated one letter past FairRun, but only for words of at
    // least LongWord letters. Every other word must be fully clean.
    QVERIFY2(IsClean(found) || (word.size() >= LongWord && found.run <= FairRun + 1), scramble.c_str());
    // The other measures hold for every word regardless of length: not turned, not near, not
    // reading as a word, and a backward run shorter than BackwardRun.
    QVERIFY2(!found.turned && !found.near && !found.reads && found.backRun < BackwardRun, scramble.c_str());
    // The combined check must also return nothing, so the measures and the messages built from
    // them agree.
    QVERIFY2(ScrambleGiveaways(scramble, word, &screen).empty(), scramble.c_str());
  }

  // The measures behind the rules, on A to Z and on Latin-1 letters alike.
  void measures_data() {
    // Raw bytes are used rather than QString, so the Latin-1 rows reach GiveawaysOf as single-byte
    // letters.
    QTest::addColumn<QByteArray>("scrambled");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("swaps");
    QTest::addColumn<bool>("near");
    QTest::addColumn<int>("backRun");
    // Turned means the answer's reversal rotated. NOODLE reversed is ELDOON, and rotating that
    // gives ONELDO.
    QTest::newRow("turned") << QByteArray("ONELDO") << QByteArray("NOODLE") << true << 7 << false << 4;
    QTest::newRow("three letters are never turned") << QByteArray("BAC") << QByteArray("ABC") << false << 1 << false << 2;
    QTest::newRow("one swap") << QByteArray("BACDEF") << QByteArray("ABCDEF") << false << 1 << true << 2;
    // The count of swaps is taken to the nearer of the answer and its reversal, so the plain
    // reversal counts 0 and is near without being turned.
    QTest::newRow("reversal itself is not turned") << QByteArray("FEDCBA") << QByteArray("ABCDEF") << false << 0 << true << 6;
    QTest::newRow("repeated letters") << QByteArray("EBTEEL") << QByteArray("BEETLE") << false << 3 << true << 3;
    // From these rows, five letters are near at two neighbor swaps and not at three. Six letters
    // are near at three (EBTEEL) and not at four (FAEDCB), and four letters are never near.
    QTest::newRow("five letters, two swaps") << QByteArray("BADCE") << QByteArray("ABCDE") << false << 2 << true << 2;
    // BDACE keeps no two letters of ABCDE in backward order, so its backward run is the minimum of
    // 1.
    QTest::newRow("five letters, three swaps") << QByteArray("BDACE") << QByteArray("ABCDE") << false << 3 << false << 1;
    QTest::newRow("four letters are never near") << QByteArray("BACD") << QByteArray("ABCD") << false << 1 << false << 2;
    QTest::newRow("four read backward") << QByteArray("FAEDCB") << QByteArray("ABCDEF") << false << 4 << false << 4;
    // The bytes are Latin-1, with \xC4 standing for one capital letter. This shows the measures
    // treat such bytes as letters like A to Z.
    QTest::newRow("Latin-1 turned") << QByteArray("EHCD\xC4MN") << QByteArray("M\xC4" "DCHEN") << true << 6 << false << 6;
    QTest::newRow("Latin-1 near") << QByteArray("\xC4MDCHEN") << QByteArray("M\xC4" "DCHEN") << false << 1 << true << 2;
  }

  void measures() {
    QFETCH(QByteArray, scrambled);
    QFETCH(QByteArray, word);
    QFETCH(bool, turned);
    QFETCH(int, swaps);
    QFETCH(bool, near);
    QFETCH(int, backRun);
    // No screen words are passed, so only the measures taken from the answer itself are compared
    // here.
    const WordGiveaways found = GiveawaysOf(scrambled.toStdString(), word.toStdString());
    QCOMPARE(found.turned, turned);
    QCOMPARE(int(found.swaps), swaps);
    QCOMPARE(found.near, near);
    QCOMPARE(int(found.backRun), backRun);
  }

  // Word lists hold names and Latin-1 letters; possessives and the like
  // never count.
  void screenWords() {
    ScreenWords screen;
    // Mixes a CRLF line ending, a possessive, a UTF-8 entry and a Latin-1 entry, to show each is
    // read as the rows below expect.
    screen.AddWordList("Holst\r\nit's\n\xC3\x85ngstr\xC3\xB6m\nStra\xDF" "e\n");
    // A misspelling may list several corrections after the arrow, separated by commas.
    screen.AddMisspellings("teh->the\nrecieve->receive, recede\n");
    QVERIFY(screen.ReadsAs("HOLST"));
    // Neither the entry with its apostrophe nor the same letters without it count as a word.
    QVERIFY(!screen.ReadsAs("IT'S"));
    QVERIFY(!screen.ReadsAs("ITS"));
    QVERIFY(screen.ReadsAs("\xC5NGSTR\xD6M"));       // UTF-8 entry, Latin-1 capitals
    QVERIFY(screen.ReadsAs("STRA\xDF" "E"));          // a Latin-1 entry as it stands
    // ReadsAs gives back a description that can be dereferenced when the letters match. For a
    // misspelling it names the misspelling itself.
    QCOMPARE(QString::fromStdString(*screen.ReadsAs("TEH")), QString("the common misspelling \"TEH\""));
    QVERIFY(screen.ReadsAs("RECIEVE"));
    // A correction on the right of the arrow is not screened unless it is also in the word list.
    QVERIFY(!screen.ReadsAs("RECEIVE"));
  }

  // A short word met in many rounds takes its clean orders in turn; the
  // check names one that never changes while another clean order exists.
  void shortWordsTakeTurns() {
    // All four answers hold AND, so the layout has to choose an order for that word four times.
    const std::vector<BonusRound> rounds = {{1, "a", "CATS AND DOGS"}, {2, "b", "HIDE AND SEEK"},
                                            {3, "c", "BREAD AND BUTTER"}, {4, "d", "LOST AND FOUND"}};
    // No daily rounds are given. The bonus lines come back three per round, with the scramble
    // first.
    const PlainPack pack = LayOutPack({}, rounds);
    std::set<std::string> seen;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      // The scramble lines are indexed 0, 3, 6 and 9, matching the three-line layout of the bonus
      // table.
      const std::string& scramble = pack.bonus[r * 3];
      // The offset is one past the space before AND. Taking the same offset in the scramble relies
      // on words keeping their positions when scrambled.
      const std::size_t at = rounds[r].answer.find(" AND ") + 1;
      seen.insert(scramble.substr(at, 3));
    }
    // Without screen words, the four rounds use exactly two orders of AND between them.
    QCOMPARE(seen.size(), std::size_t(2));  // ADN and NAD, neither turned round
    QVERIFY2(CheckShortWordScrambles(pack.bonus, 4, FileLines("b"), nullptr).empty(),
             qPrintable(Said(CheckShortWordScrambles(pack.bonus, 4, FileLines("b"), nullptr))));

    // Forces the same order NAD into every round, to show the check catches a word that never
    // changes.
    std::vector<std::string> same = pack.bonus;
    for (std::size_t r = 0; r < rounds.size(); ++r) same[r * 3].replace(rounds[r].answer.find(" AND ") + 1, 3, "NAD");
    const Problems found = CheckShortWordScrambles(same, 4, FileLines("b"), nullptr);
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found[0].line, 1);
    QVERIFY2(found[0].message.find("the word \"AND\" is scrambled \"NAD\" in all 4 bonus rounds") != std::string::npos,
             found[0].message.c_str());
    // The message names in parentheses the clean order that went unused.
    QVERIFY(found[0].message.find("(ADN)") != std::string::npos);

    // Where every order is turned round or reads as a word, the word takes
    // turns among those, never showing a misspelling (ADN).
    const ScreenWords screen = SomeScreenWords();
    // With screen words NAD reads as a word and ADN as a misspelling, so the layout must choose
    // among the remaining orders.
    const PlainPack screened = LayOutPack({}, rounds, &screen);
    QVERIFY2(CheckShortWordScrambles(screened.bonus, 4, FileLines("b"), &screen).empty(),
             qPrintable(Said(CheckShortWordScrambles(screened.bonus, 4, FileLines("b"), &screen))));
    std::set<std::string> orders;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      const std::string order = screened.bonus[r * 3].substr(rounds[r].answer.find(" AND ") + 1, 3);
      QVERIFY2(!screen.IsMisspelling(order), order.c_str());
      QVERIFY2(ScrambleGiveaways(screened.bonus[r * 3], rounds[r].answer, &screen).empty(), screened.bonus[r * 3].c_str());
      orders.insert(order);
    }
    // Even under screening, the word must not settle on a single order.
    QVERIFY2(orders.size() >= 2, screened.bonus[0].c_str());
  }

  // THE in every round as EHT is learned by heart: HET and ETH are as fair
  // (turned round, reading as rare words); TEH and HTE are misspellings.
  void theTakesTurns() {
    // HET and ETH are listed as words and TEH and HTE as misspellings, leaving no order of THE
    // that is plainly clean.
    ScreenWords screen;
    screen.AddWordList("het\neth\n");
    screen.AddMisspellings("teh->the\nhte->the\n");
    const std::vector<std::string> fairest = FairestOrders("THE", &screen);
    // FairestOrders returns the three orders it judges equally fair, in this order, and leaves out
    // both misspellings.
    QCOMPARE(fairest, (std::vector<std::string>{"EHT", "ETH", "HET"}));
    const std::vector<BonusRound> rounds = {{1, "a", "UNDER THE WEATHER"}, {2, "b", "SPILL THE BEANS"},
                                            {3, "c", "JACK IN THE BOX"}, {4, "d", "CORN ON THE COB"}};
    const PlainPack pack = LayOutPack({}, rounds, &screen);
    std::set<std::string> seen;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      seen.insert(pack.bonus[r * 3].substr(rounds[r].answer.find(" THE ") + 1, 3));
    }
    // Over four rounds, the layout uses all three fair orders at least once.
    QCOMPARE(seen, (std::set<std::string>{"EHT", "ETH", "HET"}));
    std::vector<std::string> alike = pack.bonus;
    for (std::size_t r = 0; r < rounds.size(); ++r) alike[r * 3].replace(rounds[r].answer.find(" THE ") + 1, 3, "EHT");
    // With EHT forced into every round, one problem is raised, and it names the other two fair
    // orders as alternatives.
    const Problems found = CheckShortWordScrambles(alike, 4, FileLines("b"), &screen);
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY2(found[0].message.find("other orders as fair (ETH, HET)") != std::string::npos, found[0].message.c_str());
  }

  // A word that stands twice in one answer gets two scrambles.
  void repeatedWordScrambledApart_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("word");
    QTest::newRow("diddle") << "HEY DIDDLE DIDDLE" << "DIDDLE";
    QTest::newRow("knock") << "KNOCK KNOCK" << "KNOCK";
    QTest::newRow("long") << "ROUND AND ROUND" << "ROUND";
  }

  // Scrambles each answer and compares the two copies of its repeated word at their original
  // offsets.
  void repeatedWordScrambledApart() {
    QFETCH(QString, answer);
    QFETCH(QString, word);
    const std::string text = answer.toStdString();
    const std::string scramble = Scramble(text);
    const std::size_t first = text.find(word.toStdString());
    const std::size_t second = text.rfind(word.toStdString());
    // first and second differ only when the word really appears twice. For ROUND AND ROUND they
    // are 0 and 10.
    QVERIFY(first != second);
    // The two copies must come out scrambled differently, or one would give the other away.
    QVERIFY2(scramble.substr(first, word.size()) != scramble.substr(second, word.size()), scramble.c_str());
    // The whole scramble must also pass the giveaway check without screen words.
    QVERIFY2(ScrambleGiveaways(scramble, text).empty(), scramble.c_str());
  }

  void wordsTie_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("tie");  // empty: none
    // WordsTie returns the reason two words give each other away, or an empty text when they do
    // not.
    QTest::newRow("same") << "WHITE" << "WHITE" << "they are the same word";
    QTest::newRow("plus Y") << "HONESTY" << "HONEST" << "one is the other plus \"Y\"";
    QTest::newRow("doubled before Y") << "PIGGY" << "PIG" << "one is the other plus \"Y\"";
    QTest::newRow("doubled before Y, five letters") << "FOGGY" << "FOG" << "one is the other plus \"Y\"";
    QTest::newRow("either order") << "HONEST" << "HONESTY" << "one is the other plus \"Y\"";
    QTest::newRow("E dropped") << "BAKING" << "BAKE" << "one is the other plus \"ING\"";
    QTest::newRow("Y to I") << "HAPPINESS" << "HAPPY" << "one is the other plus \"NESS\"";
    QTest::newRow("doubled") << "STOPPED" << "STOP" << "one is the other plus \"ED\"";
    QTest::newRow("one begins the other") << "SNOWBALL" << "SNOW" << "one begins with the other";
    QTest::newRow("five letters shared") << "PATIENCE" << "PATIENT" << "they share their first five letters \"PATIE\"";
    // A shared start of three letters, as in CAR and CARPET, or four, as in STORM and STORK,
    // counts as chance. Five shared letters or a whole-word prefix does not.
    QTest::newRow("short start is chance") << "CARPET" << "CAR" << "";
    QTest::newRow("four letters shared are chance") << "STORM" << "STORK" << "";
    QTest::newRow("unrelated") << "HERON" << "STORK" << "";
  }

  void wordsTie() {
    QFETCH(QString, word);
    QFETCH(QString, other);
    QFETCH(QString, tie);
    QCOMPARE(QString::fromStdString(WordsTie(word.toStdString(), other.toStdString())), tie);
  }

  // Answers of different rounds that give each other away, named at the
  // later one; a round's own words and small bonus words are left alone.
  void answersApart() {
    // 512 answers at four per round make the 128 daily rounds passed below. Unique fillers keep
    // every other pair from tying.
    std::vector<std::string> answers(512, "");
    for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = "W" + std::to_string(i);  // unique fillers
    answers[0] = "HONEST";
    answers[1] = "SNOW";
    answers[2] = "SNOWMAN";  // the same round as SNOW: not this rule's
    answers[4] = "HONESTY";
    const auto daily = DailyTable(answers);
    const auto bonus = BonusTable({{"c", "TEDDY BEAR"}, {"c", "POLAR BEAR"}, {"c", "CATS AND DOGS"},
                                   {"c", "HIDE AND SEEK"}, {"c", "SNOW WHITE"}});
    // The arguments are the 128 daily rounds and the 5 bonus rounds, each with its own file name
    // for the messages.
    const Problems found = CheckAnswersApart(daily, 128, FileLines("d"), bonus, 5, FileLines("b"));
    // Daily findings come first and bonus findings after them, which is why found[1] and found[2]
    // are the two bonus lines.
    QCOMPARE(found.size(), std::size_t(3));
    QCOMPARE(found[0].line, 10);
    QCOMPARE(found[0].message, std::string("answers \"HONESTY\" and \"HONEST\" (line 2) give each other away: one is the "
                                           "other plus \"Y\""));
    QCOMPARE(found[1].line, 6);
    QVERIFY(found[1].message.find("\"BEAR\" and \"BEAR\" (line 3) give each other away: they are the same word") !=
            std::string::npos);
    QCOMPARE(found[2].line, 15);  // SNOW and SNOW is the rule of bonus answers holding daily ones
    QVERIFY2(Said(found).contains("\"SNOW\" and \"SNOWMAN\" (d:6)"), qPrintable(Said(found)));
    QVERIFY(!Said(found).contains("\"AND\""));
  }

  // Two words of one round ending alike in three letters or more.
  void roundEndings_data() {
    QTest::addColumn<QStringList>("round");
    QTest::addColumn<QString>("said");  // empty: nothing
    QTest::newRow("day") << QStringList{"WEDDING", "HOLIDAY", "BIRTHDAY", "PARTY"}
                         << "answers \"BIRTHDAY\" and \"HOLIDAY\" of one round share the ending \"DAY\"";
    QTest::newRow("ous") << QStringList{"POLITE", "CURIOUS", "BRAVE", "GENEROUS"} << "share the ending \"OUS\"";
    // BUTTER and LETTER are reported with their whole shared ending TTER, not only its last three
    // letters.
    QTest::newRow("longer ending named whole") << QStringList{"BUTTER", "DUCK", "LETTER", "HAWK"}
                                               << "share the ending \"TTER\"";
    QTest::newRow("two letters are chance") << QStringList{"GULL", "DOVE", "HAWK", "DUCK"} << "";
    QTest::newRow("er endings apart") << QStringList{"BARBER", "WAITER", "SURGEON", "LIBRARIAN"} << "";
  }

  void roundEndings() {
    QFETCH(QStringList, round);
    QFETCH(QString, said);
    std::vector<std::string> answers(512, "");
    // In any round of four consecutive fillers, the last digit of the number differs, so no two
    // fillers share their last three characters.
    for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = "W" + std::to_string(i) + "Q" + std::to_string(i % 7);
    for (int i = 0; i < 4; ++i) answers[static_cast<std::size_t>(i) + 8] = round[i].toStdString();  // round 3
    const Problems found = CheckRoundEndings(DailyTable(answers), 128, FileLines("d"));
    if (said.isEmpty()) {
      QVERIFY2(found.empty(), qPrintable(Said(found)));
      return;
    }
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found[0].severity, Severity::Warning);
    // The warning falls somewhere inside round 3's lines. The exact line is left to the check.
    QVERIFY(found[0].line > 16 && found[0].line <= 24);
    QVERIFY2(QString::fromStdString(found[0].message).contains(said), found[0].message.c_str());
  }

  void cluesHoldNoAnswer() {
    std::vector<std::string> answers(512, "");
    // The fillers are unique and hold no answer text, so only GOLD and WITCH can turn up inside a
    // clue.
    for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = "W" + std::to_string(i);
    answers[0] = "GOLD";
    answers[1] = "WITCH";
    const auto daily = DailyTable(answers);
    const auto bonus = BonusTable({{"She let down her long golden hair", "RAPUNZEL"},
                                   {"Globe in a lamp, switched on at dusk", "LIGHT BULB"},
                                   {"A lamp that glows", "LAMPLIGHT"},  // its own answer: the other rule's
                                   {"A stamp on a letter", "POSTAGE"}});
    const Problems found = CheckCluesHoldNoAnswer(daily, 128, FileLines("d"), bonus, 4, FileLines("b"));
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].line, 2);
    // Matching ignores case and works inside a longer word: GOLD is found in "golden" and WITCH in
    // "switched".
    QCOMPARE(found[0].message, std::string("clue phrase holds the answer \"GOLD\" (d:2) in \"golden\", so it gives that "
                                           "round away"));
    QCOMPARE(found[1].line, 5);
    QVERIFY(found[1].message.find("\"WITCH\" (d:4) in \"switched\"") != std::string::npos);
  }

  // Levels from lists of increasing size; a round's difficulty is the mean
  // of its words'.
  void difficultyMeasured() {
    // Each AddList call adds one level, starting from 0. A word keeps the level of the first list
    // that holds it, ignoring case, so Duck in the second list stays at 0.
    WordLevels levels;
    levels.AddList("duck\ncrow\n");
    levels.AddList("heron\nDuck\n");
    levels.AddList("stork\n");
    QCOMPARE(levels.LevelOf("DUCK"), 0);
    QCOMPARE(levels.LevelOf("HERON"), 1);
    QCOMPARE(levels.LevelOf("STORK"), 2);
    // A word in no list gets the level one past the last list, here 3.
    QCOMPARE(levels.LevelOf("TORSK"), 3);
    // Difficulty is the word's length plus RarityWeight times its level. For HERON that is 5
    // letters plus one weight at level 1.
    QCOMPARE(WordDifficulty("HERON", levels), 5 + RarityWeight);
    const auto daily = DailyTable({"DUCK", "CROW", "HERON", "STORK"});
    const auto rounds = RoundDifficulties(daily, 1, levels);
    QCOMPARE(rounds.size(), std::size_t(1));
    // DUCK and CROW add 4 each at level 0, HERON adds 5 plus RW, and STORK adds 5 plus 2RW. Their
    // mean over four words is the round's difficulty.
    QCOMPARE(rounds[0], (4 + 4 + 5 + RarityWeight + 5 + 2 * RarityWeight) / 4);
  }

  // Frequency lists as the npm packages ship them: SUBTLEX's JSON by
  // count, or plain text by rank; words the game cannot hold left out.
  void rankedWords_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("ranked");
    QTest::newRow("json by count") << QByteArray("[{\"word\":\"you\",\"count\":9},{\"word\":\"duck\",\"count\":3},{\"word\":\"I\",\"count\":7}]")
                                   << QStringList{"YOU", "I", "DUCK"};
    QTest::newRow("json, contractions and the same word twice")
        << QByteArray("[{\"word\":\"don't\",\"count\":9},{\"word\":\"Duck\",\"count\":4},{\"word\":\"duck\",\"count\":3}]")
        << QStringList{"DUCK"};
    // UTF-8 text comes back as Latin-1 capitals, and a CRLF ending is accepted.
    QTest::newRow("text by rank") << QByteArray("ich\nK\xC3\xA4" "fer\r\nHund\n")
                                  << QStringList{"ICH", QString::fromLatin1("K\xC4" "FER"), "HUND"};
    // A count after the word on a text line is ignored, and the line order gives the rank.
    QTest::newRow("text with counts") << QByteArray("you 2134713\nthe 1501908\n") << QStringList{"YOU", "THE"};
  }

  void rankedWords() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, ranked);
    std::vector<std::string> expected;
    // Expected words are converted to Latin-1 bytes to match the single-byte strings RankedWords
    // returns.
    for (const QString& word : ranked) expected.push_back(word.toLatin1().toStdString());
    QCOMPARE(RankedWords(bytes.toStdString(), "list"), expected);
  }

  void badFrequencyLists_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("broken json") << QByteArray("[{\"word\": \"duck\",");
    QTest::newRow("entry without a count") << QByteArray("[{\"word\":\"duck\"}]");
    QTest::newRow("numbers only") << QByteArray("123\n456\n");
  }

  void badFrequencyLists() {
    QFETCH(QByteArray, bytes);
    // Each bad input must throw a ToolError whose message starts with the given list name.
    // Returning normally reaches QFAIL.
    try {
      RankedWords(bytes.toStdString(), "words.json");
      QFAIL("a broken list was taken");
    } catch (const ToolError& error) {
      QVERIFY2(QString(error.what()).startsWith("words.json: not a frequency list"), error.what());
    }
  }

  // English levels by rank band; from the 20,001st word on a word is rare.
  void englishFrequencyLevels_data() {
    QTest::addColumn<int>("rank");  // 0: not in the list
    QTest::addColumn<int>("level");
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last of the first band") << 10000 << 0;
    QTest::newRow("first of the second") << 10001 << 1;
    QTest::newRow("rare") << 20001 << 2;
    QTest::newRow("rarer") << 40001 << 3;
    QTest::newRow("missing") << 0 << 3;
  }

  void englishFrequencyLevels() {
    QFETCH(int, rank);
    QFETCH(int, level);
    std::vector<std::string> ranked;
    // 45,000 filler words put entries into every band tested here, up past rank 40,001.
    for (int r = 1; r <= 45000; ++r) ranked.push_back("W" + std::to_string(r));
    const WordLevels levels = EnglishFrequencyLevels(ranked);
    // A rank of 0 picks a word that is not in the list at all.
    const std::string word = rank ? "W" + std::to_string(rank) : "APHID";
    QCOMPARE(levels.LevelOf(word), level);
    QCOMPARE(levels.IsRare(word), level >= EnglishRareLevel);
    // Difficulty follows the same rule as WordDifficulty above: length plus RarityWeight times
    // level.
    QCOMPARE(WordDifficulty(word, levels), double(word.size()) + RarityWeight * level);
  }

  // At most one long or rare word a round, named at the second.
  void hardWordsApart_data() {
    QTest::addColumn<QStringList>("round");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("one long") << QStringList{"DUCK", "DOVE", "WOODPECKER", "GULL"} << QStringList{};
    QTest::newRow("one rare") << QStringList{"DUCK", "DOVE", "APHID", "GULL"} << QStringList{};
    QTest::newRow("long and rare") << QStringList{"DUCK", "APHID", "WOODPECKER", "GULL"}
                                   << QStringList{"round 3 holds \"WOODPECKER\" (long) beside \"APHID\" (rare)"};
    // The second and third rare words are each reported, and every message lists all the hard
    // words before it in the round.
    QTest::newRow("three rare") << QStringList{"DRIZZLE", "CYCLONE", "HAZE", "DOWNPOUR"}
                                << QStringList{"holds \"CYCLONE\" (rare) beside \"DRIZZLE\" (rare)",
                                               "holds \"DOWNPOUR\" (rare) beside \"DRIZZLE\" (rare), \"CYCLONE\" (rare)"};
  }

  void hardWordsApart() {
    QFETCH(QStringList, round);
    QFETCH(QStringList, said);
    // Sixteen answers make four rounds. The round under test fills indices 8 to 11, which is round
    // 3.
    std::vector<std::string> answers(16, "DUCK");
    for (int i = 0; i < 4; ++i) answers[static_cast<std::size_t>(i) + 8] = round[i].toStdString();
    // Only these words are ranked, and all of them sit in the first band. Any word left out, such
    // as APHID, DRIZZLE, CYCLONE or DOWNPOUR, takes the missing level and counts as rare.
    const WordLevels levels = EnglishFrequencyLevels({"DUCK", "DOVE", "GULL", "WOODPECKER", "HAZE"});
    // WOODPECKER is ranked, so it is not rare, but it is marked long.
    const Problems found = CheckHardWordsApart(DailyTable(answers), 4, levels, Language::English, FileLines("d"));
    QCOMPARE(found.size(), std::size_t(said.size()));
    for (std::size_t i = 0; i < found.size(); ++i) {
      QVERIFY2(QString::fromStdString(found[i].message).contains(said[int(i)]), found[i].message.c_str());
      QVERIFY2(QString::fromStdString(found[i].message).endsWith("a round has at most one long or rare word"),
               found[i].message.c_str());
    }
  }

  // The opening rises gently; later rounds keep near their neighbors.
  void difficultyCurve_data() {
    QTest::addColumn<std::vector<double>>("curve");
    QTest::addColumn<int>("round");  // 0: no warning
    QTest::addColumn<QString>("said");
    std::vector<double> gentle;
    // Round difficulty rises by 0.15 a round from 4.00 over the first 16 rounds, reaching 6.25.
    // After that it alternates between 6.25 and 6.75.
    for (int r = 0; r < 40; ++r) gentle.push_back(r < 16 ? 4.0 + 0.15 * r : 6.25 + (r % 2) * 0.5);
    QTest::newRow("gentle") << gentle << 0 << "";
    std::vector<double> hardStart = gentle;
    // The first round is made harder than the second, 4.15, so the opening falls instead of
    // rising.
    hardStart[0] = 5.5;
    QTest::newRow("first round hardest") << hardStart << 2 << "round 2 has difficulty 4.15 after 5.50";
    std::vector<double> jump = gentle;
    // Index 11, round 12, is set to 7.00 after 5.50, a step of 1.50 against the 1.00 that the
    // message allows.
    jump[11] = 7.0;
    QTest::newRow("jump in the opening") << jump << 12 << "none harder than the one before by more than 1.00";
    std::vector<double> spike = gentle;
    // Index 24, round 25, is set to 8.50 between neighbors of 6.25 and 6.75.
    spike[24] = 8.5;
    QTest::newRow("spike") << spike << 25 << "round 25 has difficulty 8.50, far harder than its neighbors";
    std::vector<double> dip = gentle;
    dip[30] = 4.5;
    QTest::newRow("dip") << dip << 31 << "far easier than its neighbors";
  }

  void difficultyCurve() {
    QFETCH(std::vector<double>, curve);
    QFETCH(int, round);
    QFETCH(QString, said);
    // The curve holds one value per round, indexed from 0, while the messages count rounds from 1.
    const Problems found = CheckDifficultyCurve(curve, FileLines("d"));
    if (round == 0) {
      QVERIFY2(found.empty(), qPrintable(Said(found)));
      return;
    }
    QVERIFY2(!found.empty(), "no warning");
    QCOMPARE(found[0].line, (round - 1) * 8 + 2);
    QCOMPARE(found[0].severity, Severity::Warning);
    QVERIFY2(QString::fromStdString(found[0].message).contains(said), found[0].message.c_str());
  }

  // One home for splitting, casing and words, on Latin-1 letters too.
  void textPieces() {
    // Lines are split on LF only, so the CR stays on "one\r". The blank line in the middle is kept
    // as an empty line.
    const auto lines = SplitLines("one\r\ntwo\n\nthree");
    QCOMPARE(lines.size(), std::size_t(4));
    QCOMPARE(std::string(lines[0]), std::string("one\r"));
    QCOMPARE(std::string(WithoutCarriageReturn(lines[0])), std::string("one"));
    QCOMPARE(std::string(lines[3]), std::string("three"));
    QVERIFY(SplitLines("").empty());
    // A final newline does not create an empty last line, and empty input gives no lines at all.
    QCOMPARE(SplitLines("a\n").size(), std::size_t(1));
    // Runs of spaces separate words, and leading or trailing spaces produce no empty words.
    const auto words = WordsOf("  CATS  AND DOGS ");
    QCOMPARE(words.size(), std::size_t(3));
    QCOMPARE(std::string(words[2]), std::string("DOGS"));
    // Latin-1 lower-case letters map to their capitals. \xDF has no single-byte capital and stays
    // as it is, and \xF7 is not a letter and is left alone.
    QCOMPARE(Upper("gr\xFC\xDF" "e \xE4\xF6 \xF7x"), std::string("GR\xDC\xDF" "E \xC4\xD6 \xF7X"));
    // The multiplication and division signs inside the Latin-1 letter range are not letters.
    QVERIFY(IsLetter('\xC4') && IsLetter('\xDF') && !IsLetter('\xD7') && !IsLetter('\xF7') && !IsLetter('-'));
    // Hex prints upper-case digits after a 0x prefix.
    QCOMPARE(Hex(0x1F), std::string("0x1F"));
  }

  // A build that cannot put its second file in place puts the first one's
  // old entry back; where that fails too, it says so and where the old
  // file is kept, instead of claiming all was put back.
  void failedPutBackIsSaid_data() {
    QTest::addColumn<bool>("putBackFails");
    QTest::newRow("put back") << false;
    QTest::newRow("put back fails") << true;
  }

  void failedPutBackIsSaid() {
    QFETCH(bool, putBackFails);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string first = dir.filePath("daily_encrypt.dat").toStdString();
    const std::string second = dir.filePath("bonus_encrypt.dat").toStdString();
    // Both targets exist beforehand holding "old", so any put-back can be seen in their contents.
    for (const std::string& path : {first, second}) {
      QFile file(QString::fromStdString(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("old\n");
    }
    // The injected renamer refuses every rename into the second file. When putBackFails is set, it
    // also refuses moving a name holding ".old-" back onto the first file, which is how a restore
    // is recognized here.
    const Renamer rename = [&](const char* from, const char* to) {
      const bool intoSecond = second == to;
      const bool puttingBack = first == to && std::string(from).find(".old-") != std::string::npos;
      if (intoSecond || (putBackFails && puttingBack)) {
        // Setting errno mimics a failing rename(), which reports its cause through errno.
        errno = EIO;
        return -1;
      }
      // Every other rename goes to the real ::rename, so writing the first file and any other
      // steps take place on disk.
      return ::rename(from, to);
    };
    QString message;
    try {
      WriteFilesTogether({{first, "new\n"}, {second, "new\n"}}, rename);
      QFAIL("the build claimed success");
    } catch (const ToolError& error) {
      message = QString::fromStdString(error.what());
    }
    QFile firstFile(QString::fromStdString(first));
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstNow = firstFile.readAll();
    if (!putBackFails) {
      QVERIFY2(message.contains("(the files written before it were put back)"), qPrintable(message));
      QCOMPARE(firstNow, QByteArray("old\n"));
      // After a successful put-back the directory holds only the two original files, with no
      // temporary or backup left behind.
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
      return;
    }
    QVERIFY2(!message.contains("were put back"), qPrintable(message));
    QVERIFY2(message.contains("putting back the files written before it failed"), qPrintable(message));
    // The restore was refused, so the first file still holds the new bytes.
    QCOMPARE(firstNow, QByteArray("new\n"));
    // The old bytes survive under the name the message gives.
    const int at = message.indexOf("its old one is kept as ");
    QVERIFY2(at >= 0, qPrintable(message));
    // 23 is the length of "its old one is kept as ". The kept path runs from there to the next
    // comma.
    const QString kept = message.mid(at + 23).section(',', 0, 0);
    QFile keptFile(kept);
    QVERIFY2(keptFile.open(QIODevice::ReadOnly), qPrintable(kept));
    QCOMPARE(keptFile.readAll(), QByteArray("old\n"));
  }
};

// Expands to the test program's main for this class without a GUI. The moc include after it
// supplies the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
DARADAZEV_TEST_GUILESS_MAIN(PackContentTest)
#include "test_pack_content.moc"
