// SPDX-License-Identifier: GPL-3.0-or-later
// The main window plays the pack of the player's language: the German pack
// in de/ for a German player, the English one otherwise, each with its own
// place in the progress file. Answers to the German pack may be typed as a
// German without a German keyboard types them; the English pack's are
// judged byte for byte.

#include <functional>
#include <memory>
#include <string_view>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "game_fixture.h"
#include "modal_script.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/panel.h"
#include "puzzle/puzzle_tables.h"
#include "windows/answer_dialog.h"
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

void WriteEncoded(const QString& path, int count, const std::function<std::string(int)>& plain) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (int line = 1; line <= count; ++line) {
    const std::string coded = EnDeCrypt(plain(line));
    f.write(coded.data(), qsizetype(coded.size()));
    f.write("\r\n");
  }
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The first line of a pack file as the game shows it.
QString FirstLine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(cannot read %1)").arg(path);
  QByteArray coded = f.readLine();
  while (coded.endsWith('\n') || coded.endsWith('\r')) coded.chop(1);
  return QString::fromLatin1(EnDeCrypt(std::string_view(coded.constData(), std::size_t(coded.size()))));
}

// Both packs with `word` as the first round's first answer and `bonus` as
// the first bonus answer (Latin-1, as the packs hold them).
void WritePacksAnswering(const std::string& word, const std::string& bonus) {
  const auto withWord = [word](auto plain) {
    return [word, plain](int line) { return line == 2 ? word : plain(line); };
  };
  const auto withBonus = [bonus](int line) { return line == 3 ? bonus : BonusPlain(line); };
  for (const QString& folder : {QStringLiteral("./"), QStringLiteral("de/")}) {
    WriteEncoded(folder + DailyFileName, DailyLineCount,
                 folder == "de/" ? std::function(withWord(GermanDaily)) : std::function(withWord(DailyPlain)));
    WriteEncoded(folder + BonusFileName, BonusLineCount, withBonus);
  }
}

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// Typed character by character, as a keyboard layout that has the key
// sends it (QTest's own typing knows Latin-1 only).
void Type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
}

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

  // The packs the build makes for ./run, played from the build's data folder
  // as ./run plays them: a German player gets the German words.
  void theBuildsGermanPackIsPlayed() {
    const QString packs = QStringLiteral(DARADAZEV_BUILD_DATA_DIR);
    const QString german = FirstLine(packs + QStringLiteral("/de/") + DailyFileName);
    QVERIFY2(german != FirstLine(packs + QStringLiteral("/") + DailyFileName), qPrintable(german));
    const QString puzzles = QDir::currentPath();
    QVERIFY(QDir::setCurrent(packs));
    const QString shown = FirstScramble("de_DE.UTF-8");
    QVERIFY(QDir::setCurrent(puzzles));
    QCOMPARE(shown, german);
    QVERIFY(fixture_->progressFile().contains("[Config.de]"));
  }

  // What the answer box shows as the player types, and the verdict on OK,
  // for the first word or the bonus of either pack.
  void typedAnswers_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("right");
    const QByteArray de = "de_DE.UTF-8";
    const QByteArray en = "en_US.UTF-8";
    QTest::newRow("ß as SS") << de << false << "FLUSS" << QString("fluß") << "FLUSS" << true;
    QTest::newRow("capital ẞ as SS") << de << false << "FLUSS" << QString("FLUẞ") << "FLUSS" << true;
    QTest::newRow("ß amid the word, typing on") << de << false << "STRASSE" << QString("straße") << "STRASSE" << true;
    QTest::newRow("Ä itself") << de << false << QString("KÄFER") << QString("käfer") << QString("KÄFER") << true;
    QTest::newRow("AE for Ä") << de << false << QString("KÄFER") << "kaefer" << "KAEFER" << true;
    QTest::newRow("UE for Ü") << de << false << QString("MÜCKE") << "Muecke" << "MUECKE" << true;
    QTest::newRow("OE for Ö, and Ö") << de << true << QString("HÖHLE DES LÖWEN") << QString("hoehle des löwen")
                                     << QString("HOEHLE DES LÖWEN") << true;
    QTest::newRow("AE in the bonus") << de << true << QString("POLARBÄR") << "polarbaer" << "POLARBAER" << true;
    QTest::newRow("A alone is no Ä") << de << false << QString("KÄFER") << "kafer" << "KAFER" << false;
    QTest::newRow("Ü where the answer has UE") << de << false << "TREUE" << QString("treü") << QString("TREÜ") << false;
    QTest::newRow("an E too many") << de << false << QString("MÄRZ") << "maeerz" << "MAEERZ" << false;
    QTest::newRow("a hyphen for a blank") << de << true << "KATZ UND MAUS" << "katz-und-maus"
                                          << "KATZ-UND-MAUS" << false;
    QTest::newRow("English: ß stays") << en << false << "FLUSS" << QString("fluß") << QString("FLUß") << false;
    QTest::newRow("English: AE is no Ä") << en << false << QString("KÄFER") << "kaefer" << "KAEFER" << false;
    QTest::newRow("English: Ä itself") << en << false << QString("KÄFER") << QString("käfer") << QString("KÄFER") << true;
    QTest::newRow("English: a hyphen for a blank") << en << true << "TUG OF WAR" << "tug-of-war"
                                                   << "TUG-OF-WAR" << false;
  }
  void typedAnswers() {
    QFETCH(QByteArray, lang);
    QFETCH(bool, bonus);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, right);
    WritePacksAnswering(bonus ? "W1" : Latin1(stored), bonus ? Latin1(stored) : "Answer 1");
    qputenv("LANG", lang);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Click(form.dsButton1);
    QString inBox;
    ModalScript script;
    script.then(bonus ? "Form6" : "Form2", [&](QWidget* w) {
      auto* dialog = qobject_cast<AnswerDialog*>(w);
      Type(dialog->Edit1, typed);
      inBox = dialog->Edit1->text();
      dialog->BitBtn1->click();
    });
    if (bonus) {
      // The bonus ends the round, whatever was typed.
      script.then("InformationBox", Ok()).then("ConfirmationBox", Yes());
      form.Panel7Click();
    } else {
      Click(form.Panel3);
    }
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QVERIFY(script.done());
    QCOMPARE(inBox, shown);
    const Screen& screen = form;
    QCOMPARE(screen.Caption(bonus ? "Label5" : "Label18"), std::string(right ? "CORRECT" : "WRONG"));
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
