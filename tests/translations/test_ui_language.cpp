// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the player asked for, read from the environment as gettext
// reads it, and which of the game's files answer it.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/language/ui_language.h"
#include "puzzle/pack_choice.h"
#include "test_main.h"

using daradazev::FirstAvailableLanguage;
using daradazev::LocalizedFilePath;
using daradazev::MessageLanguages;
using daradazev::PlayerLanguage;

using Environment = QMap<QString, QString>;

// Data-driven QtTest cases: each slot ending in _data fills a table, and QtTest runs the slot of
// the same name without that suffix once per row, fetching the columns by name with QFETCH.
class TestUiLanguage : public QObject {
  Q_OBJECT

 private slots:
  // A null QString (none) stands for a variable that is not set, and the getter hands it back just
  // as QMap::value does for a missing key.
  void languagesFromEnvironment_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");
    const QString none;
    QTest::newRow("nothing set: the program's own language") << none << none << none << none << QStringList{"en"};
    // The codeset after the dot is dropped, and the bare language follows the full name, so
    // "de_DE.UTF-8" gives de_DE and then de.
    QTest::newRow("LANG alone") << none << none << none << "de_DE.UTF-8" << QStringList{"de_DE", "de"};
    QTest::newRow("modifier dropped") << none << none << none << "de_DE.UTF-8@euro" << QStringList{"de_DE", "de"};
    QTest::newRow("LC_MESSAGES over LANG") << none << none << "de_AT.UTF-8" << "en_GB.UTF-8"
                                           << QStringList{"de_AT", "de"};
    QTest::newRow("LC_ALL over all") << none << "en_US.UTF-8" << "de_DE.UTF-8" << "de_DE.UTF-8"
                                     << QStringList{"en_US", "en"};
    // LANGUAGE entries come first, in their own order, and the locale's names follow them.
    QTest::newRow("LANGUAGE first") << "de:fr" << none << none << "en_US.UTF-8"
                                    << QStringList{"de", "fr", "en_US", "en"};
    // A C or POSIX locale, or no locale at all, makes LANGUAGE count for nothing, and only "en" is
    // left.
    QTest::newRow("LANGUAGE ignored under C") << "de" << none << none << "C" << QStringList{"en"};
    // LC_ALL's C.UTF-8 outranks the German LANG, so this row is also a C locale.
    QTest::newRow("LANGUAGE ignored under C.UTF-8") << "de" << "C.UTF-8" << none << "de_DE.UTF-8"
                                                    << QStringList{"en"};
    QTest::newRow("LANGUAGE ignored with no locale") << "de" << none << none << none << QStringList{"en"};
    QTest::newRow("POSIX") << none << none << "POSIX" << "de_DE.UTF-8" << QStringList{"en"};
    // "de_DE:de" and the locale's de_DE and de yield each name only once, in first-seen order.
    QTest::newRow("no repeats") << "de_DE:de" << none << none << "de_DE.UTF-8" << QStringList{"de_DE", "de"};
  }
  // The variables come through a getter lambda rather than the process environment, so no row
  // changes the real environment or leaks into the next row.
  void languagesFromEnvironment() {
    QFETCH(QString, language);
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    const QMap<QString, QString> environment{{QStringLiteral("LANGUAGE"), language},
                                             {QStringLiteral("LC_ALL"), all},
                                             {QStringLiteral("LC_MESSAGES"), messages},
                                             {QStringLiteral("LANG"), lang}};
    // The lambda holds environment by reference, so it is valid only during this call.
    QCOMPARE(MessageLanguages([&](const char* name) { return environment.value(QString::fromLatin1(name)); }),
             expected);
  }

  // The pack a player gets, decided with the interface's language: German
  // where the player asks for German before English, else English.
  void packLanguage_data() {
    // Environment holds only the variables a row sets, and any other name looks up to a null
    // string.
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("language");

    QTest::newRow("nothing set") << Environment{} << "en";
    QTest::newRow("LANG German") << Environment{{"LANG", "de_DE.UTF-8"}} << "de";
    QTest::newRow("LANG Austrian") << Environment{{"LANG", "de_AT.UTF-8"}} << "de";
    // Here the territory and the @euro modifier are dropped: "de_CH@euro" still answers "de".
    QTest::newRow("LANG Swiss with modifier") << Environment{{"LANG", "de_CH@euro"}} << "de";
    QTest::newRow("LANG bare de") << Environment{{"LANG", "de"}} << "de";
    QTest::newRow("LANG English") << Environment{{"LANG", "en_US.UTF-8"}} << "en";
    QTest::newRow("LANG French") << Environment{{"LANG", "fr_FR.UTF-8"}} << "en";
    QTest::newRow("LANG C") << Environment{{"LANG", "C"}} << "en";
    QTest::newRow("LANG C.UTF-8") << Environment{{"LANG", "C.UTF-8"}} << "en";
    // LANG is empty, and LC_MESSAGES, which outranks it anyway, decides.
    QTest::newRow("LANG empty, LC_MESSAGES German")
        << Environment{{"LANG", ""}, {"LC_MESSAGES", "de_DE.UTF-8"}} << "de";
    QTest::newRow("LC_MESSAGES over LANG")
        << Environment{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}} << "en";
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << Environment{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}} << "de";
    QTest::newRow("LC_ALL C over a German LANG") << Environment{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}} << "en";
    QTest::newRow("LC_ALL POSIX over LANGUAGE")
        << Environment{{"LC_ALL", "POSIX"}, {"LANGUAGE", "de"}} << "en";
    QTest::newRow("LANGUAGE German, LANG English")
        << Environment{{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}} << "de";
    QTest::newRow("LANGUAGE English, LANG German")
        << Environment{{"LANGUAGE", "en_GB:en"}, {"LANG", "de_DE.UTF-8"}} << "en";
    QTest::newRow("LANGUAGE without a locale") << Environment{{"LANGUAGE", "de"}} << "en";
    // fr has no pack, and de_DE, the next entry, answers with "de" before en is reached.
    QTest::newRow("LANGUAGE first language without a pack")
        << Environment{{"LANGUAGE", "fr:de_DE:en"}, {"LANG", "fr_FR.UTF-8"}} << "de";
    // Neither fr nor it has a pack, so the locale's de_DE decides.
    QTest::newRow("LANGUAGE of no pack falls back on the locale")
        << Environment{{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}} << "de";
    QTest::newRow("LANGUAGE empty") << Environment{{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}} << "de";
    // Empty entries in "::de" are skipped, and de still comes ahead of LANG's English.
    QTest::newRow("LANGUAGE empty entries") << Environment{{"LANGUAGE", "::de"}, {"LANG", "en_US"}} << "de";
    // da_DK must not be taken for German by any prefix match.
    QTest::newRow("Danish is not German") << Environment{{"LANG", "da_DK.UTF-8"}} << "en";
  }
  // PlayerLanguage gets two callables: one that runs each candidate through
  // daradazev::PackLanguage, and the environment getter.
  void packLanguage() {
    QFETCH(Environment, environment);
    QFETCH(QString, language);
    const QString chosen =
        PlayerLanguage([](const QString& l) { return daradazev::PackLanguage(l.toStdString()); },
                       [&](const char* name) { return environment.value(QString::fromLatin1(name)); });
    // An empty choice counts as English, so a row expecting "en" passes for an explicit English
    // and for no match alike.
    QCOMPARE(chosen.isEmpty() ? QStringLiteral("en") : chosen, language);
  }

  // The predicate accepts only "de", so "de" is the one translation that counts as available.
  void firstAvailable_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringList{"de_DE", "de"} << "de";
    // An English entry ahead of de gives an empty answer, not de, so English asked for first wins
    // over a later translation.
    QTest::newRow("English first wins over German") << QStringList{"en_GB", "en", "de"} << "";
    QTest::newRow("a language without a translation is passed over") << QStringList{"fr", "de"} << "de";
    QTest::newRow("none available") << QStringList{"fr_FR", "fr"} << "";
    QTest::newRow("nothing asked") << QStringList{} << "";
  }
  void firstAvailable() {
    QFETCH(QStringList, languages);
    QFETCH(QString, expected);
    QCOMPARE(FirstAvailableLanguage(languages, [](const QString& l) { return l == QLatin1String("de"); }),
             expected);
  }

  // The help file and support page of the player's language sit in a
  // folder named for it; without one the English file is used.
  void localizedFile() {
    // The temporary folder holds help.txt at its root and de/help.txt, plus an fr folder with no
    // file in it.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkpath("de"));
    QVERIFY(QDir(data.path()).mkpath("fr"));  // a folder without the file
    for (const QString& name : {QStringLiteral("help.txt"), QStringLiteral("de/help.txt")}) {
      QFile f(data.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString english = data.filePath("help.txt");
    QCOMPARE(LocalizedFilePath(english, {"de_DE", "de"}), data.filePath("de/help.txt"));
    // fr's folder exists but lacks help.txt, so the search moves on to de.
    QCOMPARE(LocalizedFilePath(english, {"fr", "de"}), data.filePath("de/help.txt"));
    // en ahead of de gives the English file itself.
    QCOMPARE(LocalizedFilePath(english, {"en", "de"}), english);
    QCOMPARE(LocalizedFilePath(english, {"es"}), english);
    // A file with no German copy comes back unchanged, even though the de folder exists.
    QCOMPARE(LocalizedFilePath(data.filePath("other.txt"), {"de"}), data.filePath("other.txt"));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(TestUiLanguage)
#include "test_ui_language.moc"
