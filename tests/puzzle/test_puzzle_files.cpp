// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "puzzle/line_source.h"
#include "puzzle/puzzle_tables.h"
#include "special_files.h"
#include "support.h"
#include "test_main.h"

using namespace daradazev;

// Lets QTest data columns and QFETCH carry std::string and vectors of std::string, which the
// tables' entries are compared as.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Builds count lines, each the prefix, then its 1-based number, then eol: Numbered("w", 2, "\r\n")
// gives "w1\r\nw2\r\n". A count of 0 gives an empty string.
std::string Numbered(const std::string& prefix, int count, const std::string& eol) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += prefix + std::to_string(k) + eol;
  return text;
}

// Copies daily entries 1 through count, in order, so a whole prefix of the table can be compared
// with one QCOMPARE.
std::vector<std::string> DailyEntries(const PuzzleTables& t, int count) {
  std::vector<std::string> entries;
  for (int k = 1; k <= count; ++k) entries.push_back(t.Daily(k).str());
  return entries;
}

std::vector<std::string> BonusEntries(const PuzzleTables& t, int count) {
  std::vector<std::string> entries;
  for (int k = 1; k <= count; ++k) entries.push_back(t.Bonus(k).str());
  return entries;
}

// True when every entry of the chosen table from index `from` through its last is empty. A `from`
// past the last index checks nothing and returns true, so callers can pass "filled + 1" even when
// the table is full.
bool AllEmpty(const PuzzleTables& t, bool daily, int from) {
  const int last = daily ? DailyLineCount : BonusLineCount;
  for (int k = from; k <= last; ++k) {
    if (!(daily ? t.Daily(k).empty() : t.Bonus(k).empty())) return false;
  }
  return true;
}

// Calls that fail on command: the n-th read, or the close.
struct Faults {
  // -1 means reads never fail. A positive n lets n reads through, after which the counter sits at
  // 0 and every later read fails with readError. The members are static so the plain function
  // pointers handed out by Calls can reach them.
  static inline int readsBeforeFailure = -1;
  static inline int readError = EIO;
  static inline int closeError = 0;
  static inline std::size_t chunk = 4;  // small reads: a failure can land mid-file

  // Passes through to the real read but asks for at most chunk bytes. With chunk 4 and
  // readsBeforeFailure 2, exactly 8 bytes arrive before the first failure.
  static ssize_t Read(int fd, void* buffer, std::size_t size) {
    if (readsBeforeFailure == 0) {
      errno = readError;
      return -1;
    }
    if (readsBeforeFailure > 0) --readsBeforeFailure;
    return SystemFileCalls().Read(fd, buffer, std::min(size, chunk));
  }
  // The real close runs first, so the descriptor is released even when a failure is then reported
  // through errno.
  static int Close(int fd) {
    SystemFileCalls().Close(fd);
    if (closeError) {
      errno = closeError;
      return -1;
    }
    return 0;
  }
  // Keeps the real Open and swaps in the faulty Read and Close, so files still come from disk.
  static FileCalls Calls() { return {SystemFileCalls().Open, &Read, &Close}; }
  // chunk is not reset here; a test that changes it must put it back itself.
  static void Reset() {
    readsBeforeFailure = -1;
    readError = EIO;
    closeError = 0;
  }
};

}  // namespace

class PuzzleFilesTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function, so a fault set by one test cannot reach the next.
  void init() { Faults::Reset(); }

  // How one file's lines become daily entries (capacity 10, untrimmed).
  void daily_lines_data() {
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::vector<std::string>>("entries");
    using V = std::vector<std::string>;
    // Only the first 10 bytes are kept, and "KLM" is dropped up to the LF. The trailing "" checks
    // that the entry after the last line stays empty.
    QTest::newRow("13-byte line cut, next line intact")
        << std::string("ABCDEFGHIJKLM\nxy\n") << V{"ABCDEFGHIJ", "xy", ""};
    QTest::newRow("exactly 10 bytes") << std::string("0123456789\nz") << V{"0123456789", "z"};
    // A CR right before the LF ends the line and is not an 11th byte to cut.
    QTest::newRow("11th byte a CR before LF") << std::string("0123456789\r\nz") << V{"0123456789", "z"};
    QTest::newRow("overlong line with CR LF end")
        << std::string("ABCDEFGHIJKLM\r\nxy\r\n") << V{"ABCDEFGHIJ", "xy", ""};
    QTest::newRow("trailing and leading blanks kept")
        << std::string(" ab \n\tc\n") << V{" ab ", "\tc", ""};
    // A CR not followed by LF vanishes and joins its neighbours: "ab" + "cd" gives "abcd".
    QTest::newRow("lone CR dropped") << std::string("ab\rcd\nef\n") << V{"abcd", "ef"};
    QTest::newRow("CR CR LF: first CR dropped") << std::string("ab\r\r\ncd") << V{"ab", "cd"};
    // 5 + 5 bytes around the dropped CR fill all 10 places, so "X" is cut.
    QTest::newRow("lone CR does not count toward capacity")
        << std::string("01234\r56789X\n") << V{"0123456789", ""};
    QTest::newRow("lone CR at end of file") << std::string("ab\r") << V{"ab", ""};
    QTest::newRow("0x1A is an ordinary byte")
        << std::string("a\x1A" "b\nc\n") << V{"a\x1A" "b", "c"};
    // The length 6 is needed: the C-string constructor would stop at the first NUL.
    QTest::newRow("0x00 is an ordinary byte")
        << std::string("a\0b\n\0\n", 6) << V{std::string("a\0b", 3), std::string("\0", 1)};
    QTest::newRow("empty lines") << std::string("\n\nx\n") << V{"", "", "x"};
    QTest::newRow("no final line end") << std::string("ab\ncd") << V{"ab", "cd", ""};
    // An empty file fills nothing; the two "" plus the AllEmpty check cover the whole table.
    QTest::newRow("empty file") << std::string() << V{"", ""};
  }
  // Loads a single daily file into fresh tables and then checks both the expected prefix and
  // emptiness of every entry after it.
  void daily_lines() {
    QFETCH(std::string, file);
    QFETCH(std::vector<std::string>, entries);
    TempDir dir;
    PuzzleTables tables;
    LoadDailyFile(tables, dir.write("d.dat", file));
    QCOMPARE(DailyEntries(tables, static_cast<int>(entries.size())), entries);
    QVERIFY(AllEmpty(tables, true, static_cast<int>(entries.size()) + 1));
  }

  // Bonus lines are cut to 60 bytes and then trimmed.
  void bonus_lines_data() {
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::vector<std::string>>("entries");
    using V = std::vector<std::string>;
    const std::string b58(58, '\x90');
    // The 60-byte cut comes before the trim, so the 5 leading blanks use up places: 5 + 58 = 63 is
    // cut to 60, and trimming the 5 blanks leaves 55.
    QTest::newRow("5 blanks + 58 bytes keeps 55")
        << ("     " + b58 + "\nn\n") << V{std::string(55, '\x90'), "n"};
    // Blanks and tabs go at both ends, while the space between 0x92 and 0x93 stays.
    QTest::newRow("blanks and tabs around") << std::string(" \t\x91\x92 \x93\t \r\n") << V{"\x91\x92 \x93"};
    QTest::newRow("70 bytes cut to 60")
        << (std::string(70, 'q') + "\nr") << V{std::string(60, 'q'), "r"};
    QTest::newRow("control bytes at the ends go")
        << std::string("\x01\x1Fx\x1A\n", 5) << V{"x"};
    // Trimming a line of blanks alone leaves an empty entry, and the following line still goes to
    // entry 2.
    QTest::newRow("blank-only line is empty") << std::string("   \nz") << V{"", "z"};
  }
  // Same check as daily_lines, for one bonus file loaded alone.
  void bonus_lines() {
    QFETCH(std::string, file);
    QFETCH(std::vector<std::string>, entries);
    TempDir dir;
    PuzzleTables tables;
    LoadBonusFile(tables, dir.write("b.dat", file));
    QCOMPARE(BonusEntries(tables, static_cast<int>(entries.size())), entries);
    QVERIFY(AllEmpty(tables, false, static_cast<int>(entries.size()) + 1));
  }

  // Decoding counts positions from the first byte left after trimming.
  void trimmed_bonus_line_decodes_from_first_kept_byte() {
    TempDir dir;
    // The encoded clue sits between blanks and a tab; only if the stored entry starts at the first
    // encoded byte does encoding it again give back the clue.
    write_pair(dir, "x\n", "  \t" + EnDeCrypt("CLUE PHRASE") + "  \n");
    PuzzleTables tables;
    LoadPuzzles(tables, dir.path());
    QCOMPARE(EnDeCrypt(tables.Bonus(1).view()), std::string("CLUE PHRASE"));
  }

  void lf_and_crlf_files_load_identically() {
    TempDir lf, crlf;
    // 1026 daily and 204 bonus lines, the "full size" row of file_length. The leading blank of "
    // b" is trimmed away, which is why entry 204 reads "b204".
    write_pair(lf, Numbered("w", 1026, "\n"), Numbered(" b", 204, "\n"));
    write_pair(crlf, Numbered("w", 1026, "\r\n"), Numbered(" b", 204, "\r\n"));
    PuzzleTables a, b;
    LoadPuzzles(a, lf.path());
    LoadPuzzles(b, crlf.path());
    // Comparing the whole arrays also covers bytes that Daily() and Bonus() would not show.
    QCOMPARE(a.DailyLines, b.DailyLines);
    QCOMPARE(a.BonusLines, b.BonusLines);
    QCOMPARE(a.Daily(1026).str(), std::string("w1026"));
    QCOMPARE(a.Bonus(204).str(), std::string("b204"));
  }

  void file_length_data() {
    QTest::addColumn<int>("dailyLines");
    QTest::addColumn<int>("bonusLines");
    QTest::newRow("1000 and 200 lines") << 1000 << 200;
    QTest::newRow("full size") << 1026 << 204;
    QTest::newRow("1100 and 300 lines") << 1100 << 300;
    QTest::newRow("empty files") << 0 << 0;
  }
  // Lines past the table size are ignored. With 1000 daily lines, entries 1..1000 must read
  // "d1".."d1000" and every later one must be empty. With 0 lines, every entry must be empty.
  void file_length() {
    QFETCH(int, dailyLines);
    QFETCH(int, bonusLines);
    TempDir dir;
    write_pair(dir, Numbered("d", dailyLines, "\n"), Numbered("b", bonusLines, "\n"));
    PuzzleTables tables;
    LoadPuzzles(tables, dir.path());
    const int dailyFilled = std::min(dailyLines, DailyLineCount);
    const int bonusFilled = std::min(bonusLines, BonusLineCount);
    for (int k = 1; k <= dailyFilled; ++k) QCOMPARE(tables.Daily(k).str(), "d" + std::to_string(k));
    for (int k = 1; k <= bonusFilled; ++k) QCOMPARE(tables.Bonus(k).str(), "b" + std::to_string(k));
    QVERIFY(AllEmpty(tables, true, dailyFilled + 1));
    QVERIFY(AllEmpty(tables, false, bonusFilled + 1));
  }

  // Loading again starts from empty tables: nothing of an earlier, longer
  // file lingers past the end of a shorter one.
  void reload_empties_entries_past_the_end() {
    TempDir dir;
    write_pair(dir, Numbered("d", 1026, "\n"), Numbered("b", 204, "\n"));
    PuzzleTables tables;
    LoadPuzzles(tables, dir.path());
    // Overwrites both files in place with one line each, then loads into the same tables object.
    write_pair(dir, "only\n", "one\n");
    LoadPuzzles(tables, dir.path());
    QCOMPARE(tables.Daily(1).str(), std::string("only"));
    QVERIFY(AllEmpty(tables, true, 2));
    QVERIFY(AllEmpty(tables, false, 2));
  }

  // What the player is told when a puzzle file cannot be opened.
  void open_failures_data() {
    QTest::addColumn<std::string>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << std::string("missing") << "File not found";
    QTest::newRow("directory in place") << std::string("directory") << "File access denied";
    QTest::newRow("path through a regular file") << std::string("notdir") << "Invalid filename";
    QTest::newRow("name too long") << std::string("toolong") << "Invalid filename";
  }
  // Each row builds a different bad path, and the thrown PuzzleError text must match the row's
  // message.
  void open_failures() {
    QFETCH(std::string, setup);
    QFETCH(QString, message);
    TempDir dir;
    std::string path = dir.file("d.dat");
    if (setup == "directory") QVERIFY(QDir().mkdir(QString::fromStdString(path)));
    // Using a regular file as a directory makes the open fail with ENOTDIR.
    if (setup == "notdir") path = dir.write("plain", "x") + "/d.dat";
    // A 300-byte single name is longer than common file systems allow for one path component.
    if (setup == "toolong") path = dir.file(std::string(300, 'n'));
    PuzzleTables tables;
    try {
      LoadDailyFile(tables, path);
      // Reached only when the load returns without throwing.
      QFAIL("no error");
    } catch (const PuzzleError& e) {
      QCOMPARE(QString(e.what()), message);
    }
  }

  // A puzzle file that is no regular file is refused at once, never read:
  // a pipe without a writer, a link to /dev/zero, a directory, a socket.
  // Each load runs in a child with a time limit, so a wait cannot hang the
  // test. When the daily file is refused the bonus file is not read.
  void special_files_refused_data() {
    QTest::addColumn<std::string>("kind");
    QTest::addColumn<bool>("daily");
    for (const char* kind : {"fifo", "dev zero link", "directory", "socket"}) {
      QTest::addRow("daily file: %s", kind) << std::string(kind) << true;
      QTest::addRow("bonus file: %s", kind) << std::string(kind) << false;
    }
  }
  // Only the file under test is special. In the daily rows the bonus file is regular, so an unread
  // bonus shows up as "no bonus". In the bonus rows the daily file is full, so "daily" shows that
  // it loaded whole.
  void special_files_refused() {
    QFETCH(std::string, kind);
    QFETCH(bool, daily);
    TempDir dir;
    const std::string dailyLines = Numbered("d", 1026, "\n");
    if (daily) {
      QVERIFY(MakeSpecialFile(kind, dir.file(DailyFileName)));
      dir.write(BonusFileName, "b1\n");
    } else {
      dir.write(DailyFileName, dailyLines);
      QVERIFY(MakeSpecialFile(kind, dir.file(BonusFileName)));
    }
    // RunBounded gives no value when the child does not return in time. Otherwise the result is
    // "message|daily state|bonus state", for example "File access denied|none|no bonus" when the
    // daily file is refused.
    const std::optional<std::string> outcome = RunBounded([&] {
      PuzzleTables tables;
      std::string message = "no error";
      try {
        LoadPuzzles(tables, dir.path());
      } catch (const PuzzleError& e) {
        message = e.what();
      }
      // What the tables hold afterwards: the daily file whole or nothing,
      // and never a bonus entry.
      const bool dailyWhole = tables.Daily(1026).str() == "d1026";
      // "part" marks tables holding some daily entries but not entry 1026.
      return message + "|" + (dailyWhole ? "daily" : (AllEmpty(tables, true, 1) ? "none" : "part")) + "|" +
             (AllEmpty(tables, false, 1) ? "no bonus" : "bonus");
    });
    QVERIFY2(outcome.has_value(), "the load did not return");
    QCOMPARE(*outcome, std::string("File access denied|") + (daily ? "none" : "daily") + "|no bonus");
  }

  // A puzzle file that is a pipe, or a link to one, is refused by its type
  // alone: the load never opens it (the watch sees every open).
  void special_files_never_opened_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("pipe") << false;
    QTest::newRow("link to a pipe") << true;
  }
  void special_files_never_opened() {
    QFETCH(bool, link);
    TempDir dir;
    // With a link, the FIFO is given its own name and the daily name becomes a link to it.
    // Watching the FIFO itself catches an open through the link as well.
    const std::string pipe = link ? dir.file("pipe") : dir.file(DailyFileName);
    QVERIFY(MakeSpecialFile("fifo", pipe));
    // The relative target "pipe" resolves inside the same directory as the link.
    if (link) QCOMPARE(::symlink("pipe", dir.file(DailyFileName).c_str()), 0);
    dir.write(BonusFileName, "b1\n");
    std::string message = "no error";
    // OpenedWhile gives no value when no watch can be set up. Otherwise it tells whether the pipe
    // was opened while the lambda ran.
    const std::optional<bool> opened = OpenedWhile(pipe, [&] {
      PuzzleTables tables;
      try {
        LoadPuzzles(tables, dir.path());
      } catch (const PuzzleError& e) {
        message = e.what();
      }
    });
    if (!opened) QSKIP("the kernel offers no watch on file opens here");
    QCOMPARE(message, std::string("File access denied"));
    QVERIFY2(!*opened, "the pipe was opened");
  }

  // A pack author may link the puzzle files from elsewhere.
  void links_to_regular_files_load() {
    // The daily file is reached through a relative link and the bonus file through an absolute
    // one; the bonus file also uses CR LF.
    TempDir dir;
    QVERIFY(QDir().mkdir(QString::fromStdString(dir.file("pack"))));
    dir.write("pack/daily.dat", Numbered("d", 1026, "\n"));
    dir.write("pack/bonus.dat", Numbered("b", 204, "\r\n"));
    QVERIFY(::symlink("pack/daily.dat", dir.file(DailyFileName).c_str()) == 0);
    QVERIFY(::symlink(dir.file("pack/bonus.dat").c_str(), dir.file(BonusFileName).c_str()) == 0);
    PuzzleTables tables;
    LoadPuzzles(tables, dir.path());
    QCOMPARE(tables.Daily(1026).str(), std::string("d1026"));
    QCOMPARE(tables.Bonus(204).str(), std::string("b204"));
  }

  // Codes without text of their own come out as "I/O error" followed by the number, as the ELOOP
  // row shows.
  void error_messages_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("ENOENT") << ENOENT << "File not found";
    QTest::newRow("ENOTDIR") << ENOTDIR << "Invalid filename";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << "Too many open files";
    QTest::newRow("ENFILE") << ENFILE << "Too many open files";
    QTest::newRow("EACCES") << EACCES << "File access denied";
    QTest::newRow("EPERM") << EPERM << "File access denied";
    QTest::newRow("EISDIR") << EISDIR << "File access denied";
    QTest::newRow("EIO") << EIO << "I/O error 5";
    QTest::newRow("ELOOP") << ELOOP << QString("I/O error %1").arg(ELOOP);
  }
  void error_messages() {
    QFETCH(int, error);
    QFETCH(QString, message);
    QCOMPARE(QString::fromStdString(PuzzleErrorMessage(error)), message);
  }

  // A real EMFILE: every descriptor in use when the file is opened.
  void too_many_open_files() {
    // Lowers the soft descriptor limit, then uses up every free descriptor, so the load's own open
    // is the one that fails.
    TempDir dir;
    const std::string path = dir.write("d.dat", "x\n");
    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64;  // few enough to fill quickly
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    // Opens /dev/null until open fails; each descriptor is kept in held.
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) break;
      held.push_back(fd);
    }
    PuzzleTables tables;
    QString message;
    try {
      LoadDailyFile(tables, path);
    } catch (const PuzzleError& e) {
      message = e.what();
    }
    // Descriptors and the limit are restored before QCOMPARE, since a failing QCOMPARE returns at
    // once and would leave the process starved of descriptors.
    for (int fd : held) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    QCOMPARE(message, QString("Too many open files"));
  }

  // The daily file is missing: the load throws before the bonus file, which does exist, is
  // touched, and both tables stay empty.
  void missing_daily_file_leaves_bonus_unread() {
    TempDir dir;
    dir.write(BonusFileName, "bonus\n");
    PuzzleTables tables;
    QVERIFY_THROWS_EXCEPTION(PuzzleError, LoadPuzzles(tables, dir.path()));
    QVERIFY(AllEmpty(tables, true, 1));
    QVERIFY(AllEmpty(tables, false, 1));
  }

  // The daily file is filled completely before the missing bonus file raises its error, and that
  // daily content is kept.
  void missing_bonus_file_keeps_daily_complete() {
    TempDir dir;
    dir.write(DailyFileName, Numbered("d", 1026, "\n"));
    PuzzleTables tables;
    try {
      LoadPuzzles(tables, dir.path());
      QFAIL("no error");
    } catch (const PuzzleError& e) {
      QCOMPARE(QString(e.what()), QString("File not found"));
    }
    QCOMPARE(tables.Daily(1026).str(), std::string("d1026"));
    QVERIFY(AllEmpty(tables, false, 1));
  }

  // A read that fails part way: lines before it keep their text, the line
  // being read and all after it stay empty, and the bonus file is not read.
  void read_failure_mid_file() {
    TempDir dir;
    write_pair(dir, "aaa\nbbb\nccc\nddd\n", "bonus\n");
    Faults::readsBeforeFailure = 2;  // 8 bytes: "aaa\nbbb\n"
    Faults::readError = EIO;
    PuzzleTables tables;
    try {
      // LoadPuzzles takes the faulty calls in place of the system ones.
      LoadPuzzles(tables, dir.path(), Faults::Calls());
      QFAIL("no error");
    } catch (const PuzzleError& e) {
      QCOMPARE(QString(e.what()), QString("I/O error 5"));
    }
    QCOMPARE(DailyEntries(tables, 2), (std::vector<std::string>{"aaa", "bbb"}));
    // "ccc" was never delivered, so entries from 3 on stay empty.
    QVERIFY(AllEmpty(tables, true, 3));
    QVERIFY(AllEmpty(tables, false, 1));
  }

  // Every read succeeds, but the close of the daily file reports EIO. The entries already read are
  // kept and the bonus file is never read.
  void close_failure_after_complete_read() {
    TempDir dir;
    write_pair(dir, "aaa\nbbb\n", "bonus\n");
    Faults::closeError = EIO;
    PuzzleTables tables;
    QVERIFY_THROWS_EXCEPTION(PuzzleError, LoadPuzzles(tables, dir.path(), Faults::Calls()));
    QCOMPARE(DailyEntries(tables, 2), (std::vector<std::string>{"aaa", "bbb"}));
    QVERIFY(AllEmpty(tables, false, 1));
  }

  // Small reads split CR LF pairs and long lines across reads; the tables
  // must come out as with one big read.
  void tiny_reads_match_whole_reads() {
    TempDir dir;
    std::string daily, bonus;
    // Line lengths run 0..12, and every third line ends in CR CR LF, whose first CR is dropped.
    // Chunks of 1, 2, 3 and 7 bytes split these endings at varying points.
    for (int k = 1; k <= 1100; ++k) daily += std::string(k % 13, 'a' + k % 26) + (k % 3 ? "\r\n" : "\r\r\n");
    // Up to 4 leading blanks before up to 69 bytes, so some lines are cut at 60 and then trimmed.
    for (int k = 1; k <= 210; ++k) bonus += std::string(k % 5, ' ') + std::string(k % 70, 'x') + "\r\n";
    write_pair(dir, daily, bonus);
    PuzzleTables whole, tiny;
    LoadPuzzles(whole, dir.path());
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
      Faults::chunk = chunk;
      // The same tiny tables are reused for every chunk size, which relies on each load starting
      // from empty tables.
      LoadPuzzles(tiny, dir.path(), Faults::Calls());
      QCOMPARE(tiny.DailyLines, whole.DailyLines);
      QCOMPARE(tiny.BonusLines, whole.BonusLines);
    }
    // Reset leaves chunk alone, so it is put back to its default here.
    Faults::chunk = 4;
  }

 private:
  // Writes both puzzle files under their real names in dir.
  static void write_pair(const TempDir& dir, const std::string& daily, const std::string& bonus) {
    dir.write(DailyFileName, daily);
    dir.write(BonusFileName, bonus);
  }
};

DARADAZEV_TEST_GUILESS_MAIN(PuzzleFilesTest)
#include "test_puzzle_files.moc"
