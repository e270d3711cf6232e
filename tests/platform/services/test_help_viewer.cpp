// SPDX-License-Identifier: GPL-3.0-or-later
// The help file's format, the shipped help file, and the Help Topics window
// reached through the application object's help command.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "build_settings.h"
#include "platform/services/application.h"
#include "platform/help/help_viewer.h"
#include "test_main.h"

using daradazev::Application;
using daradazev::HelpTopicsWindow;
using daradazev::OpenHelpTopicsWindow;

namespace {

// The index's keywords in the order shown: an entry reads "keyword – topic"
// when the keyword leads to several topics.
QStringList IndexKeywords(HelpTopicsWindow* window) {
  QStringList keywords;
  for (int row = 0; row < window->IndexList()->count(); ++row) {
    // Keeps the text before the first " – " separator, so an entry "round – Scores" gives "round";
    // an entry without the separator is kept whole.
    keywords << window->IndexList()->item(row)->text().section(QString::fromUtf8(" \u2013 "), 0, 0);
  }
  return keywords;
}

}  // namespace

// Each test points Application().HelpFile at a help file and opens the window with HELP_FINDER.
// OpenHelpTopicsWindow() then returns the open window, or null when there is none.
class TestHelpViewer : public QObject {
  Q_OBJECT

 private:
  // Holds the help files that WriteHelp makes; they are deleted with the folder when the test
  // object goes.
  QTemporaryDir folder_;

  // Returns the full path of the written file, or an empty string when it cannot be opened. The
  // QFile closes when it leaves scope, so the text is on disk before the caller sets HelpFile.
  QString WriteHelp(const QString& name, const QByteArray& text) {
    QFile file(folder_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    return file.fileName();
  }

 private slots:
  // Runs after every test function; closing the window here means the next test's HELP_FINDER
  // builds a window from its own file instead of bringing the last one forward.
  void cleanup() { Application().HelpCommand(daradazev::HELP_QUIT, 0); }

  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("firstKeywords");
    QTest::addColumn<QStringList>("firstBlocks");
    // Lines before the first "==" heading and every "#" line are dropped, even inside a topic.
    // "@index" splits at commas, trims each keyword and drops the empty one after the trailing
    // comma. Lines that follow one another join with a space, and a blank line ends the paragraph.
    QTest::newRow("comments, keywords, paragraphs joined")
        << "# a comment\nignored before any topic\n== One\n@index alpha, beta gamma ,\nfirst line\nsecond line\n\n"
           "next paragraph\n# hidden\n== Two\ntext"
        << QStringList{"One", "Two"} << QStringList{"alpha", "beta gamma"}
        << QStringList{"first line second line", "next paragraph"};
    // Each "- " line starts its own block, and a plain line after it continues that item ("- b
    // continued") until a blank line.
    QTest::newRow("list items, continued until a blank line")
        << "== List\nintro\n- a\n- b\ncontinued\n\nmore\n" << QStringList{"List"} << QStringList{}
        << QStringList{"intro", "- a", "- b continued", "more"};
    // Text with no "==" heading gives no topics at all.
    QTest::newRow("no topics") << "# only comments\nloose text\n" << QStringList{} << QStringList{}
                               << QStringList{};
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, firstKeywords);
    QFETCH(QStringList, firstBlocks);
    const daradazev::HelpDocument document = daradazev::ParseHelpText(text);
    QStringList got;
    for (const auto& topic : document.topics) got << topic.title;
    QCOMPARE(got, titles);
    // Keywords and blocks are only checked for the first topic, and only when the row expects one.
    if (!titles.isEmpty()) {
      QCOMPARE(document.topics[0].keywords, firstKeywords);
      QCOMPARE(document.topics[0].blocks, firstBlocks);
    }
  }

  // What a player must be able to find in the shipped help.
  void shippedHelpCoversTheGame_data() {
    QTest::addColumn<QString>("search");
    // Each phrase becomes a row named after itself; it must appear somewhere in the topics' text,
    // case aside.
    for (const char* words : {"25 points", "17 points", "150 points", "100", "bonus round", "clue", "five minutes",
                              "00:00", "Exit", "close box", "daradazev.ini", "~/.config", "daradazev-pack build",
                              "daradazev-pack check", "daradazev-pack decode", "daradazev-pack dump",
                              "Would you like to play again?", "Would you like to try again?",
                              "Game Over! Sorry, you ran out of time!", "F1", "F2", "F3", "F4", "keypad",
                              "--round-minutes", "RoundMinutes", "Esc",
                              "Unable to write to daradazev.ini", "File access denied"}) {
      QTest::newRow(words) << QString(words);
    }
  }
  void shippedHelpCoversTheGame() {
    QFETCH(QString, search);
    QFile file(DARADAZEV_SHIPPED_HELP);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto document = daradazev::ParseHelpText(QString::fromUtf8(file.readAll()));
    // At least six topics, and the loop also fails, naming the topic, if any topic has no index
    // keyword.
    QVERIFY(document.topics.size() >= 6);
    bool found = false;
    for (const auto& topic : document.topics) {
      QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.title));
      // Only the blocks are searched, not the titles; joining with a space lets a phrase match
      // across the end of one block and the start of the next.
      found = found || topic.blocks.join(' ').contains(search, Qt::CaseInsensitive);
    }
    QVERIFY2(found, qPrintable(search));
  }

  // The copy the build places at build::HelpFilePath must match the source help file byte for
  // byte.
  void theBuildCarriesTheHelpFile() {
    QFile shipped(DARADAZEV_SHIPPED_HELP);
    QFile built(daradazev::build::HelpFilePath);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY2(built.open(QIODevice::ReadOnly), daradazev::build::HelpFilePath);
    QCOMPARE(built.readAll(), shipped.readAll());
  }

  void finderOpensOneNonModalWindowAndQuitClosesIt() {
    // Two topics, so the contents list has two entries, and the first topic's text is shown on
    // opening.
    Application().HelpFile = WriteHelp("game.hlp", "== Start\n@index begin\nPress Start.\n== Scores\n@index points\n"
                                                   "Points are counted.\n").toStdString();
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    // The QPointer turns null when the window is deleted, which lets the end of the test tell a
    // destroyed window from a hidden one.
    QPointer<HelpTopicsWindow> window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->Tabs()->count(), 3);
    QCOMPARE(window->Tabs()->tabText(0), QString("Contents"));
    QCOMPARE(window->Tabs()->tabText(1), QString("Index"));
    QCOMPARE(window->Tabs()->tabText(2), QString("Search"));
    QCOMPARE(window->ContentsList()->count(), 2);
    QVERIFY(window->TopicView()->toPlainText().contains("Press Start."));

    // Asking again brings the same window forward.
    window->showMinimized();
    // A second HELP_FINDER returns the same object and undoes the minimizing.
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    QCOMPARE(OpenHelpTopicsWindow(), window.data());
    QVERIFY(!window->isMinimized());

    QVERIFY(Application().HelpCommand(daradazev::HELP_QUIT, 0));
    QVERIFY(window.isNull());
    QVERIFY(OpenHelpTopicsWindow() == nullptr);
  }

  // A topic is a read-only text with a caret: the arrows move through it
  // line by line, and a screen reader reads the caret's line. Esc closes
  // the window.
  void topicIsReadLineByLineAndEscCloses() {
    // The view shows the title as its own line, so the caret's lines are "Start", "Press Start."
    // and "Then answer."; the blank line between the paragraphs is not reached by a single Down.
    Application().HelpFile = WriteHelp("lines.hlp", "== Start\n@index begin\nPress Start.\n\n"
                                                    "Then answer.\n").toStdString();
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    QPointer<HelpTopicsWindow> window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    QTextEdit* view = window->TopicView();
    QVERIFY(view->isReadOnly());
    // Keyboard selection gives the read-only view a caret, and Tab focus lets it be reached from
    // the lists.
    QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
    // The accessible interface is read the way a screen reader reads it: the line around the
    // caret's offset.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(read->role(), QAccessible::EditableText);
    QVERIFY(read->state().readOnly);
    QAccessibleTextInterface* text = read->textInterface();
    QVERIFY(text != nullptr);
    view->setFocus();
    // Ctrl+Home puts the caret at the very start, on the title line.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    int start = 0, end = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             QString("Start"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             QString("Press Start."));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             QString("Then answer."));
    // Esc from the topic and from the contents list alike.
    QTest::keyClick(view, Qt::Key_Escape);
    // QTRY_VERIFY waits for the close to take effect; the window may be deleted or only hidden.
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr && window->isVisible());
    // Reopened so that Esc is also tried from the contents list, which has the focus in a new
    // window.
    QTest::keyClick(window->ContentsList(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull() || !window->isVisible());
  }

  void indexAndSearchLeadToTopics() {
    // "round" belongs to both topics, so the index lists begin, round, points and round: four
    // entries.
    Application().HelpFile = WriteHelp("find.hlp", "== Start\n@index begin, round\nPress Start to begin.\n"
                                                   "== Scores\n@index points, round\nA right answer scores 25.\n")
                                 .toStdString();
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    HelpTopicsWindow* window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    // A keyword of two topics is listed once for each.
    QCOMPARE(window->IndexList()->count(), 4);

    // Typing a prefix selects the first matching entry and shows its topic at once.
    window->IndexEntry()->setText("poi");
    QVERIFY(window->IndexList()->currentItem() != nullptr);
    QCOMPARE(window->IndexList()->currentItem()->text(), QString("points"));
    QVERIFY(window->TopicView()->toPlainText().contains("scores 25"));

    // Every word must appear, case aside; only "Scores" holds both "right" and "answer", and a
    // word found nowhere empties the list.
    window->SearchEntry()->setText("right ANSWER");
    QCOMPARE(window->SearchResults()->count(), 1);
    QCOMPARE(window->SearchResults()->item(0)->text(), QString("Scores"));
    window->SearchEntry()->setText("nowhere");
    QCOMPARE(window->SearchResults()->count(), 0);
  }

  // The German help names what the German screen shows and where the German
  // pack's progress is kept, and tells how to type umlauts and ß.
  void shippedGermanHelpMatchesTheGame_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("present");
    // Each row is named after its own text; true rows must appear in the German help, false ones
    // must not.
    const auto row = [](const char* text, bool present) {
      QTest::newRow(text) << QString::fromUtf8(text) << present;
    };
    row("„Buchstaben ordnen:“", true);
    row("Jetzt die Buchstaben", false);
    row("[Config.de]", true);
    row("AE, OE und UE", true);
    row("ß wird zu SS", true);
    row("nicht als Bindestrich", true);
    row("Abbrechen", true);
    row("Zurück", false);
    row("Eingabetaste", true);
    row("Schließfeld", false);
    row("?“.", false);
  }
  void shippedGermanHelpMatchesTheGame() {
    QFETCH(QString, text);
    QFETCH(bool, present);
    QFile file(QStringLiteral(DARADAZEV_SHIPPED_GERMAN_HELP));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto document = daradazev::ParseHelpText(QString::fromUtf8(file.readAll()));
    QString shown;
    // Titles and blocks are joined by line ends, so a phrase that spans two blocks is not found.
    for (const auto& topic : document.topics) shown += topic.title + '\n' + topic.blocks.join('\n') + '\n';
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.contains(text), present);
  }

  // The index in the alphabetical order of the game's language: Ä beside A
  // and Ü beside U, not after Z as their code points would put them.
  void indexInAlphabeticalOrder_data() {
    QTest::addColumn<QString>("language");  // the game's translation installed; empty: English
    QTest::addColumn<QString>("help");      // a file of the test, or the shipped one
    QTest::addColumn<QStringList>("expected");  // the whole index, or its first entries in order
    // The keywords are given out of order. Expected: those starting with punctuation or digits
    // come first, umlauts sit beside their base letter, and case is ignored, so "über" and
    // "Überblick" come before "Uhr".
    const QString words = "== Words\n@index zweites Spiel, über, Uhr, Überblick, Apfel, ärgern, Bonus, "
                          "--round-minutes, 25 Punkte\nText.\n";
    const QStringList sorted{"--round-minutes", "25 Punkte", "Apfel", QString::fromUtf8("ärgern"), "Bonus",
                             QString::fromUtf8("über"), QString::fromUtf8("Überblick"), "Uhr", "zweites Spiel"};
    // The same text and the same order with no translation and with the German one.
    QTest::newRow("English") << "" << words << sorted;
    QTest::newRow("German") << "de" << words << sorted;
    // The shipped German index is long, so only this run of consecutive entries is checked.
    QTest::newRow("the shipped German help")
        << "de" << QStringLiteral(DARADAZEV_SHIPPED_GERMAN_HELP)
        << QStringList{QString::fromUtf8("über"), QString::fromUtf8("Überblick"),
                       QString::fromUtf8("Überraschungen"), QString::fromUtf8("Übersetzung"), "UE", "Uhr"};
  }
  void indexInAlphabeticalOrder() {
    QFETCH(QString, language);
    QFETCH(QString, help);
    QFETCH(QStringList, expected);
    // The translation stays installed only while the window is opened and its index read, and is
    // removed before the checks.
    QTranslator translation;
    if (!language.isEmpty()) {
      QVERIFY(translation.load(QStringLiteral(DARADAZEV_QM_DIR "/daradazev_") + language));
      QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    // A shipped file is given by an absolute path, while the test's own rows hold help text, which
    // starts with "==".
    const bool shipped = help.startsWith('/');
    Application().HelpFile = (shipped ? help : WriteHelp("order.hlp", help.toUtf8())).toStdString();
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    HelpTopicsWindow* window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    const QStringList index = IndexKeywords(window);
    QCoreApplication::removeTranslator(&translation);
    if (!shipped) {
      QCOMPARE(index, expected);
      return;
    }
    // The shipped help: these entries in this order, one after the other.
    const qsizetype first = index.indexOf(expected.first());
    QVERIFY2(first >= 0, qPrintable(index.join(", ")));
    QCOMPARE(index.mid(first, expected.size()), expected);
  }

  // English entries are plain ASCII: their order is the one they had when
  // the index was sorted by code point, case aside.
  void shippedEnglishIndexKeepsItsOrder() {
    Application().HelpFile = DARADAZEV_SHIPPED_HELP;
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    HelpTopicsWindow* window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    const QStringList index = IndexKeywords(window);
    QVERIFY(index.size() > 50);
    // stable_sort keeps ties in their shown order: entries equal apart from case, or a keyword
    // repeated for several topics. So the comparison fails only when two entries are out of order,
    // case aside.
    QStringList byCodePoint = index;
    std::stable_sort(byCodePoint.begin(), byCodePoint.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(index, byCodePoint);
  }

  void missingFileIsReportedInTheViewersOwnWindow() {
    // The folder "absent" does not exist. The command still succeeds, and the failure shows inside
    // the viewer's window with the tabs disabled, not in a separate box.
    Application().HelpFile = folder_.filePath("absent/DARADAZEV.HLP").toStdString();
    QVERIFY(Application().HelpCommand(daradazev::HELP_FINDER, 0));
    HelpTopicsWindow* window = OpenHelpTopicsWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(!window->Tabs()->isEnabled());
    QVERIFY(window->TopicView()->toPlainText().contains("Cannot open the help file"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);  // nothing stops the game
  }

  void noHelpFileNoViewer() {
    // With no help file set, the command reports failure and opens no window.
    Application().HelpFile.clear();
    QVERIFY(!Application().HelpCommand(daradazev::HELP_FINDER, 0));
    QVERIFY(OpenHelpTopicsWindow() == nullptr);
  }
};

DARADAZEV_TEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
