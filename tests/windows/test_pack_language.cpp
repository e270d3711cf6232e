// SPDX-License-Identifier: GPL-3.0-or-later
// The main window plays the pack of the player's language: the German pack
// in de/ for a German player, the English one otherwise, each with its own
// place in the progress file.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "game_fixture.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "puzzle/puzzle_tables.h"
#include "windows/main_form.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

const char* const LanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The German pack's daily line n: "Än" on scrambled lines (an umlaut, as
// German answers have), "Wn" on answer lines; bonus lines as the English.
std::string GermanDaily(int line) {
  return line % 2 == 1 ? "\xC4" + std::to_string(line) : "W" + std::to_string(line - 1);
}

void WriteEncoded(const QString& path, int count, std::string (*plain)(int)) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (int line = 1; line <= count; ++line) {
    const std::string coded = EnDeCrypt(plain(line));
    f.write(coded.data(), qsizetype(coded.size()));
    f.write("\r\n");
  }
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

class PackLanguageTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GameFixture> fixture_;
  QByteArray saved_[std::size(LanguageVariables)];
  bool wasSet_[std::size(LanguageVariables)] = {};

  // The word the first panel shows once Start is pressed in a new game
  // started with `lang`, and that game ended with Exit (which saves).
  QString FirstScramble(const char* lang) {
    qputenv("LANG", lang);
    auto form = std::make_unique<TForm1>();
    form->show();
    Click(form->dsButton1);
    const QString shown = form->Panel3->caption();
    form->BitBtn2->click();
    return shown;
  }

 private slots:
  void init() {
    for (std::size_t i = 0; i < std::size(LanguageVariables); ++i) {
      wasSet_[i] = qEnvironmentVariableIsSet(LanguageVariables[i]);
      saved_[i] = qgetenv(LanguageVariables[i]);
      qunsetenv(LanguageVariables[i]);
    }
    fixture_ = std::make_unique<GameFixture>();
    fixture_->writePuzzleFiles();
    QVERIFY(QDir().mkdir(QStringLiteral("de")));
    WriteEncoded(QStringLiteral("de/") + DailyFileName, DailyLineCount, GermanDaily);
    WriteEncoded(QStringLiteral("de/") + BonusFileName, BonusLineCount, BonusPlain);
  }
  void cleanup() {
    fixture_.reset();
    for (std::size_t i = 0; i < std::size(LanguageVariables); ++i) {
      if (wasSet_[i]) {
        qputenv(LanguageVariables[i], saved_[i]);
      } else {
        qunsetenv(LanguageVariables[i]);
      }
    }
  }

  void packFollowsLanguage_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QStringLiteral("\u00C41");
    QTest::newRow("Austrian") << QByteArray("de_AT.UTF-8") << QStringLiteral("\u00C41");
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << QStringLiteral("S1");
    QTest::newRow("C") << QByteArray("C") << QStringLiteral("S1");
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << QStringLiteral("S1");
  }
  void packFollowsLanguage() {
    QFETCH(QByteArray, lang);
    QFETCH(QString, shown);
    QCOMPARE(FirstScramble(lang.constData()), shown);
  }

  // Each pack goes on from its own place: German, English, German again.
  void switchingLanguageKeepsBothPlaces() {
    {
      QFile progress(fixture_->progressPath());
      QVERIFY(progress.open(QIODevice::WriteOnly));
      progress.write("[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=100\r\n"
                     "[Config.de]\r\nScrangle=17\r\nBonus=7\r\nOverall=250\r\n");
    }
    QCOMPARE(FirstScramble("de_DE.UTF-8"), QStringLiteral("\u00C417"));
    QCOMPARE(FirstScramble("en_GB.UTF-8"), QStringLiteral("S9"));
    QCOMPARE(FirstScramble("de_DE.UTF-8"), QStringLiteral("\u00C417"));
    const QByteArray file = fixture_->progressFile();
    QVERIFY2(file.contains("[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=100\r\n"), file.constData());
    QVERIFY2(file.contains("[Config.de]\r\nScrangle=17\r\nBonus=7\r\nOverall=250\r\n"), file.constData());
  }

  // A folder with no German pack plays its English one for everyone, and
  // the place is the English one.
  void noGermanPackPlaysTheEnglishOne() {
    QVERIFY(QDir(QStringLiteral("de")).removeRecursively());
    QCOMPARE(FirstScramble("de_DE.UTF-8"), QStringLiteral("S1"));
    QVERIFY(fixture_->progressFile().contains("[Config]"));
    QVERIFY(!fixture_->progressFile().contains("[Config.de]"));
  }
};

DARADAZEV_TEST_MAIN(PackLanguageTest)
#include "test_pack_language.moc"
