// SPDX-License-Identifier: GPL-3.0-or-later
// Which pack the game plays for the player's language (the language itself
// is chosen with the interface's, see test_ui_language), and the place in
// each pack kept apart in the progress file.
#include <QtTest>

#include <filesystem>
#include <string>

#include "puzzle/pack_choice.h"
#include "puzzle/progress.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

namespace {

// A pack folder as installed: the English pack, and the German one in de/.
void MakePackFolder(const TempDir& dir, bool withGerman) {
  dir.write("daily_encrypt.dat", "x\n");
  dir.write("bonus_encrypt.dat", "x\n");
  if (!withGerman) return;
  std::filesystem::create_directory(dir.file("de"));
  dir.write("de/daily_encrypt.dat", "x\n");
  dir.write("de/bonus_encrypt.dat", "x\n");
}

}  // namespace

class PackChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void choosePack_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folder");  // what the start folder holds
    QTest::addColumn<QString>("played");  // "" English, "de" German

    QTest::newRow("German player, German pack there") << "de" << "both" << "de";
    QTest::newRow("English player, German pack there") << "en" << "both" << "";
    QTest::newRow("German player, English pack only") << "de" << "english" << "";
    QTest::newRow("German player, de is a folder") << "de" << "de folder" << "";
    QTest::newRow("German player, daily file a folder") << "de" << "daily folder" << "";
  }
  void choosePack() {
    QFETCH(QString, language);
    QFETCH(QString, folder);
    QFETCH(QString, played);
    TempDir dir;
    MakePackFolder(dir, folder == "both");
    if (folder == "de folder") std::filesystem::create_directory(dir.file("de"));
    if (folder == "daily folder") std::filesystem::create_directories(dir.file("de/daily_encrypt.dat"));
    const PackChoice choice = ChoosePack(language.toStdString(), dir.path());
    QCOMPARE(QString::fromStdString(choice.folder), played);
    QCOMPARE(QString::fromStdString(choice.progressSection), QString(played.isEmpty() ? "Config" : "Config.de"));
  }

  // The English pack's place stays in [Config] under its own keys; the
  // German place in [Config.de]. Playing German, then English, then German
  // again moves only the pack played, and each score stays with its pack.
  void placesKeptApart() {
    TempDir dir;
    const std::string path = dir.file("daradazev.ini");
    ProgressFile english(path, ProgressSection);
    ProgressFile german(path, GermanProgressSection);

    german.Save(Progress{9, 4, 250});  // next German round: 17, 7
    QCOMPARE(english.Load(), (Progress{1, 1, 0}));
    english.Save(Progress{1, 1, 100});  // next English round: 9, 4
    QCOMPARE(german.Load(), (Progress{17, 7, 250}));
    QCOMPARE(english.Load(), (Progress{9, 4, 100}));
    german.Save(german.Load());  // one more German round
    QCOMPARE(german.Load(), (Progress{25, 10, 250}));
    QCOMPARE(english.Load(), (Progress{9, 4, 100}));

    // The English keys are where they always were.
    const std::string text = ReadBytes(path);
    QVERIFY2(text.find("[Config]\nScrangle=9\nBonus=4\nOverall=100\n") != std::string::npos, text.c_str());
    QVERIFY2(text.find("[Config.de]\nScrangle=25\nBonus=10\nOverall=250\n") != std::string::npos, text.c_str());
    // And the default is the English section.
    QCOMPARE(LoadProgress(path), (Progress{9, 4, 100}));
  }

  // A progress file from before the German pack: its place is the English
  // one, and the German pack starts from its first round.
  void oldFileIsTheEnglishPlace() {
    TempDir dir;
    const std::string path = dir.write("daradazev.ini", "[Config]\nScrangle=33\nBonus=10\nOverall=725\n");
    QCOMPARE(LoadProgress(path, ProgressSection), (Progress{33, 10, 725}));
    QCOMPARE(LoadProgress(path, GermanProgressSection), (Progress{1, 1, 0}));
  }
};

DARADAZEV_TEST_GUILESS_MAIN(PackChoiceTest)
#include "test_pack_choice.moc"
