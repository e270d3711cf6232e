// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzers' seeds and every input that once made them fail, replayed
// through the normal build so a fault found once stays found.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "profile_check.h"
#include "puzzle_load_check.h"
#include "test_main.h"

namespace daradazev {

// Each pair of slots replays every stored input for one fuzz target through its check function. A
// row fails when the check returns a non-empty text, and that text becomes the failure message.
class FuzzRegressionsTest : public QObject {
  Q_OBJECT

 private:
  // Adds one row per file in the corpus and regressions folders of `target`. Files are sorted by
  // name, so rows keep their order between runs. Each row is named "folder/file", so a failing row
  // names its input.
  static void AddInputs(const char* target) {
    QTest::addColumn<QString>("path");
    int found = 0;
    for (const char* folder : {"corpus", "regressions"}) {
      const QDir dir(QStringLiteral(DARADAZEV_FUZZ_DIR "/%1/%2").arg(folder, target));
      for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(folder, name)))
            << dir.filePath(name);
        ++found;
      }
    }
    // A missing folder lists no files. Without this check, a moved fuzz folder would leave no
    // rows, and the test would pass without replaying anything.
    QVERIFY2(found > 0, "no inputs found: the fuzz folder moved?");
  }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields empty bytes, which are then checked as an empty input.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

 private slots:
  void puzzleLoader_data() { AddInputs("puzzle_loader"); }
  void puzzleLoader() {
    QFETCH(QString, path);
    const QByteArray bytes = Bytes(path);
    // The bytes are passed as an unsigned pointer and a length. An empty result means the input
    // loaded without a fault.
    const std::string failure = fuzz::CheckPuzzleLoad(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    QVERIFY2(failure.empty(), failure.c_str());
  }

  void profile_data() { AddInputs("profile"); }
  void profile() {
    QFETCH(QString, path);
    const QByteArray bytes = Bytes(path);
    // This is the same replay as the puzzle loader, for the profile target's inputs.
    const std::string failure = fuzz::CheckProfile(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    QVERIFY2(failure.empty(), failure.c_str());
  }
};

}  // namespace daradazev

DARADAZEV_TEST_GUILESS_MAIN(daradazev::FuzzRegressionsTest)
#include "fuzz_regressions_test.moc"
