// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/profile/profile_file.h"
#include "puzzle/integer_text.h"
#include "puzzle/progress.h"
#include "special_files.h"
#include "support.h"

using namespace daradazev;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::string)

namespace {

const std::string Unset = "<unset>";

// Sets or clears an environment variable for one test, then puts it back.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == Unset) ::unsetenv(name);
    else ::setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

QStringList Entries(const std::string& dir) {
  QStringList names;
  for (const auto& entry : fs::directory_iterator(dir)) names << QString::fromStdString(entry.path().filename());
  names.sort();
  return names;
}

QString SaveError(const std::string& path, const Progress& progress) {
  try {
    SaveProgress(path, progress);
  } catch (const ProgressError& e) {
    return e.what();
  }
  return {};
}

// A read that fails the way a test asks: `error` from the open or from
// the first read of each attempt, for the next `times` attempts (-1: for
// ever), the real calls otherwise.
struct InjectedFault {
  int error = 0;
  bool inOpen = true;
  int times = 0;
  int failed = 0;  // attempts failed so far
};
InjectedFault fault;

bool FailNow() {
  if (fault.times == 0) return false;
  if (fault.times > 0) --fault.times;
  ++fault.failed;
  errno = fault.error;
  return true;
}
int FaultyOpen(const char* path) {
  if (fault.inOpen && FailNow()) return -1;
  return SystemProfileReadCalls().Open(path);
}
ssize_t FaultyRead(int fd, void* buffer, std::size_t size) {
  // Only the first read of an attempt: each attempt opens anew.
  if (!fault.inOpen && ::lseek(fd, 0, SEEK_CUR) == 0 && FailNow()) return -1;
  return SystemProfileReadCalls().Read(fd, buffer, size);
}
const ProfileReadCalls FaultyCalls{&FaultyOpen, &FaultyRead};

// Attempts a read makes before a failure counts: the first and three more.
constexpr int Attempts = 4;

const std::string PlayersFile = "[Config]\nScrangle=81\nBonus=31\nOverall=4250\n[Notes]\nmine=1\n";

// A process number that was in use a moment ago and is free now.
pid_t DeadProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  // The choice for hexadecimal: a bare hex number is the 32 bits of the
  // value ($FFFFFFFF is -1); with a sign it is a magnitude ("-$10" is -16).
  void integer_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "133" << true << 133;
    QTest::newRow("negative") << "-34" << true << -34;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("leading blanks") << "  \t12" << true << 12;
    QTest::newRow("leading zeros") << "0009" << true << 9;
    QTest::newRow("max") << "2147483647" << true << INT32_MAX;
    QTest::newRow("min") << "-2147483648" << true << INT32_MIN;
    QTest::newRow("max + 1") << "2147483648" << false << 0;
    QTest::newRow("min - 1") << "-2147483649" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999999" << false << 0;
    QTest::newRow("many leading zeros") << "000000000000000000001" << true << 1;
    QTest::newRow("$ hex") << "$1F" << true << 31;
    QTest::newRow("0x hex") << "0x1f" << true << 31;
    QTest::newRow("0X mixed case") << "0X1f" << true << 31;
    QTest::newRow("$7FFFFFFF") << "$7FFFFFFF" << true << INT32_MAX;
    QTest::newRow("$80000000") << "$80000000" << true << INT32_MIN;
    QTest::newRow("$FFFFFFFF is -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("$100000000 too large") << "$100000000" << false << 0;
    QTest::newRow("hex leading zeros") << "$000000000010" << true << 16;
    QTest::newRow("-$10") << "-$10" << true << -16;
    QTest::newRow("-0x10") << "-0x10" << true << -16;
    QTest::newRow("+$7FFFFFFF") << "+$7FFFFFFF" << true << INT32_MAX;
    QTest::newRow("-$80000000") << "-$80000000" << true << INT32_MIN;
    QTest::newRow("+$80000000") << "+$80000000" << false << 0;
    QTest::newRow("-$FFFFFFFF") << "-$FFFFFFFF" << false << 0;
    QTest::newRow("blanks then hex") << " $A" << true << 10;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("$ only") << "$" << false << 0;
    QTest::newRow("0x only") << "0x" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("digits then letters") << "12ab" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
    QTest::newRow("x without 0") << "x1F" << false << 0;
    QTest::newRow("$ and 0x") << "$0x1" << false << 0;
    QTest::newRow("sign after $") << "$-1" << false << 0;
    QTest::newRow("hex digit in decimal") << "1F" << false << 0;
    QTest::newRow("g in hex") << "$1G" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
  }
  void integer_text() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto parsed = ParseProfileInteger(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid) QCOMPARE(*parsed, value);
  }

  void advance_start_lines_data() {
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("nextDaily");
    QTest::addColumn<int>("nextBonus");
    QTest::newRow("first block") << 1 << 1 << 9 << 4;
    QTest::newRow("1009, 199") << 1009 << 199 << 1017 << 202;
    QTest::newRow("1011 gives 1019") << 1011 << 200 << 1019 << 1;
    QTest::newRow("1011 still fits, bonus 4") << 1011 << 4 << 1019 << 7;
    QTest::newRow("last blocks wrap") << 1017 << 202 << 1 << 1;
    QTest::newRow("odd daily, off-grid bonus") << 11 << 2 << 19 << 5;
    QTest::newRow("last lines in range wrap") << 1019 << 201 << 1 << 1;
    QTest::newRow("stepped back from 3 and 2") << -5 << -1 << 3 << 2;
    QTest::newRow("stepped back from the start") << -7 << -2 << 1 << 1;
    QTest::newRow("wrap independently") << 1017 << 1 << 1 << 4;
    QTest::newRow("max does not overflow") << INT32_MAX << INT32_MAX << 1 << 1;
    QTest::newRow("min does not overflow") << INT32_MIN << INT32_MIN << INT32_MIN + 8 << INT32_MIN + 3;
  }
  void advance_start_lines() {
    QFETCH(int, daily);
    QFETCH(int, bonus);
    QFETCH(int, nextDaily);
    QFETCH(int, nextBonus);
    QCOMPARE(AdvanceStartLines(daily, bonus), (StartLines{nextDaily, nextBonus}));
  }

  void load_data() {
    QTest::addColumn<std::string>("file");
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("overall");
    QTest::newRow("stored values")
        << std::string("[Config]\nScrangle=9\nBonus=4\nOverall=133\n") << 9 << 4 << 133;
    QTest::newRow("negative overall") << std::string("[Config]\nOverall=-34\n") << 1 << 1 << -34;
    QTest::newRow("keys in another case")
        << std::string("[config]\r\nSCRANGLE=17\r\nbonus=7\r\noverall=5\r\n") << 17 << 7 << 5;
    QTest::newRow("blank before value") << std::string("[Config]\nOverall= 12\n") << 1 << 1 << 12;
    QTest::newRow("letters give defaults")
        << std::string("[Config]\nScrangle=abc\nBonus=4x\nOverall=12ab\n") << 1 << 1 << 0;
    QTest::newRow("empty values") << std::string("[Config]\nScrangle=\nOverall=\n") << 1 << 1 << 0;
    QTest::newRow("other section only") << std::string("[Other]\nOverall=5\n") << 1 << 1 << 0;
    QTest::newRow("garbage file") << std::string("\x00\xFF\n==\n[", 7) << 1 << 1 << 0;
    QTest::newRow("hex overall") << std::string("[Config]\nOverall=$FFFFFFFF\n") << 1 << 1 << -1;
    // Start lines: off the range to 1; a daily start on an answer line (even)
    // and a bonus start inside a bonus round back to their block's start; an
    // odd daily start in range as read.
    QTest::newRow("last valid starts") << std::string("[Config]\nScrangle=1017\nBonus=202\n") << 1017 << 202 << 0;
    QTest::newRow("0 and negative") << std::string("[Config]\nScrangle=0\nBonus=-2\n") << 1 << 1 << 0;
    QTest::newRow("past the end") << std::string("[Config]\nScrangle=1020\nBonus=203\n") << 1 << 1 << 0;
    QTest::newRow("1021 and 204 past the end") << std::string("[Config]\nScrangle=1021\nBonus=204\n") << 1 << 1 << 0;
    QTest::newRow("far past") << std::string("[Config]\nScrangle=2147483647\nBonus=-2147483648\n") << 1 << 1 << 0;
    QTest::newRow("odd daily inside a block, bonus on a clue line")
        << std::string("[Config]\nScrangle=11\nBonus=2\n") << 11 << 1 << 0;
    QTest::newRow("odd daily 1011, bonus 5") << std::string("[Config]\nScrangle=1011\nBonus=5\n") << 1011 << 4 << 0;
    QTest::newRow("last lines in range") << std::string("[Config]\nScrangle=1019\nBonus=201\n") << 1019 << 199 << 0;
    QTest::newRow("even daily inside a block") << std::string("[Config]\nScrangle=12\nBonus=6\n") << 9 << 4 << 0;
    QTest::newRow("even daily at a block's end") << std::string("[Config]\nScrangle=16\nBonus=3\n") << 9 << 1 << 0;
    QTest::newRow("bonus round starts kept") << std::string("[Config]\nBonus=7\n") << 1 << 7 << 0;
    QTest::newRow("bonus on the answer line before the last round")
        << std::string("[Config]\nBonus=201\n") << 1 << 199 << 0;
    QTest::newRow("bonus on a clue line 200") << std::string("[Config]\nBonus=200\n") << 1 << 199 << 0;
    QTest::newRow("bonus in hexadecimal, on a clue line") << std::string("[Config]\nBonus=0x0B\n") << 1 << 10 << 0;
    QTest::newRow("even daily 2") << std::string("[Config]\nScrangle=2\n") << 1 << 1 << 0;
    QTest::newRow("even daily 1018") << std::string("[Config]\nScrangle=1018\n") << 1017 << 1 << 0;
  }
  void load() {
    QFETCH(std::string, file);
    QFETCH(int, daily);
    QFETCH(int, bonus);
    QFETCH(int, overall);
    TempDir dir;
    const Progress progress = LoadProgress(dir.write("daradazev.ini", file));
    QCOMPARE(progress, (Progress{daily, bonus, overall}));
  }

  void load_without_a_readable_file_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing") << "missing";
    QTest::newRow("directory in place") << "directory";
    QTest::newRow("path through a regular file") << "notdir";
  }
  void load_without_a_readable_file() {
    QFETCH(QString, setup);
    TempDir dir;
    std::string path = dir.file("daradazev.ini");
    if (setup == "directory") fs::create_directory(path);
    if (setup == "notdir") path = dir.write("plain", "x") + "/daradazev.ini";
    QCOMPARE(LoadProgress(path), (Progress{1, 1, 0}));
  }

  // A progress file that is no regular file: reading gives the defaults,
  // saving fails cleanly and leaves the thing in place. Neither may wait on
  // a pipe nobody writes to or read a device that never ends, so each runs
  // in a child with a time limit.
  void special_files_data() {
    QTest::addColumn<std::string>("kind");
    for (const char* kind : {"fifo", "dev zero link", "directory", "socket"}) {
      QTest::newRow(kind) << std::string(kind);
    }
  }
  void special_files() {
    QFETCH(std::string, kind);
    TempDir dir;
    const std::string path = dir.file("daradazev.ini");
    QVERIFY(MakeSpecialFile(kind, path));
    const auto typeBefore = fs::symlink_status(path).type();
    const QStringList before = Entries(dir.path());

    const std::optional<std::string> loaded = RunBounded([&] {
      const Progress progress = LoadProgress(path);
      return std::to_string(progress.DailyStart) + " " + std::to_string(progress.BonusStart) + " " +
             std::to_string(progress.OverallScore);
    });
    QVERIFY2(loaded.has_value(), "loading did not return");
    QCOMPARE(*loaded, std::string("1 1 0"));

    const std::optional<std::string> saved = RunBounded([&] { return SaveError(path, {9, 4, 50}).toStdString(); });
    QVERIFY2(saved.has_value(), "saving did not return");
    QCOMPARE(*saved, std::string("Unable to write to daradazev.ini"));
    QCOMPARE(fs::symlink_status(path).type(), typeBefore);
    QCOMPARE(Entries(dir.path()), before);
  }

  // A pipe (or a link to one) at the file's name is known by its type and
  // never opened, neither to load nor to save; the watch sees every open.
  void special_files_never_opened_data() {
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("save");
    QTest::newRow("pipe, load") << false << false;
    QTest::newRow("pipe, save") << false << true;
    QTest::newRow("link to a pipe, load") << true << false;
    QTest::newRow("link to a pipe, save") << true << true;
  }
  void special_files_never_opened() {
    QFETCH(bool, link);
    QFETCH(bool, save);
    TempDir dir;
    const std::string path = dir.file("daradazev.ini");
    const std::string pipe = link ? dir.file("pipe") : path;
    QVERIFY(MakeSpecialFile("fifo", pipe));
    if (link) QCOMPARE(::symlink("pipe", path.c_str()), 0);
    QString outcome;
    const std::optional<bool> opened = OpenedWhile(pipe, [&] {
      if (save) {
        outcome = SaveError(path, {9, 4, 50});
      } else {
        const Progress progress = LoadProgress(path);
        outcome = QString::number(progress.DailyStart) + " " + QString::number(progress.OverallScore);
      }
    });
    if (!opened) QSKIP("the kernel offers no watch on file opens here");
    QCOMPARE(outcome, save ? QString("Unable to write to daradazev.ini") : QString("1 0"));
    QVERIFY2(!*opened, "the pipe was opened");
    QCOMPARE(fs::symlink_status(pipe).type(), fs::file_type::fifo);
  }

  // The file side itself: a loop of links at the name is no missing file to
  // create. The write fails and every link stays the link it was.
  void replace_refuses_a_loop_of_links_data() {
    QTest::addColumn<QStringList>("links");  // name=target, the first one at the file's name
    QTest::newRow("link to itself") << QStringList{"daradazev.ini=daradazev.ini"};
    QTest::newRow("two links") << QStringList{"daradazev.ini=other.ini", "other.ini=daradazev.ini"};
    QTest::newRow("loop further on")
        << QStringList{"daradazev.ini=a.ini", "a.ini=b.ini", "b.ini=c.ini", "c.ini=b.ini"};
  }
  void replace_refuses_a_loop_of_links() {
    QFETCH(QStringList, links);
    TempDir dir;
    for (const QString& link : links) {
      const QStringList parts = link.split('=');
      QCOMPARE(::symlink(parts[1].toStdString().c_str(), dir.file(parts[0].toStdString()).c_str()), 0);
    }
    const QStringList before = Entries(dir.path());
    QCOMPARE(ReplaceProfileFile(dir.file("daradazev.ini"), "[Config]\nOverall=1\n"), ELOOP);
    QCOMPARE(Entries(dir.path()), before);
    for (const QString& link : links) {
      const QStringList parts = link.split('=');
      const fs::path at = dir.file(parts[0].toStdString());
      QVERIFY2(fs::is_symlink(at), qPrintable(parts[0] + " is no link any more"));
      QCOMPARE(QString::fromStdString(fs::read_symlink(at).string()), parts[1]);
    }
  }

  void save_new_file_data() {
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("overall");
    QTest::addColumn<std::string>("file");
    QTest::newRow("first block") << 1 << 1 << 133 << std::string("[Config]\nScrangle=9\nBonus=4\nOverall=133\n");
    QTest::newRow("last block wraps") << 1017 << 202 << 0 << std::string("[Config]\nScrangle=1\nBonus=1\nOverall=0\n");
    QTest::newRow("stepped back at the start")
        << -7 << -2 << -34 << std::string("[Config]\nScrangle=1\nBonus=1\nOverall=-34\n");
    QTest::newRow("exit mid-table") << 1 << 4 << INT32_MIN
                                    << std::string("[Config]\nScrangle=9\nBonus=7\nOverall=-2147483648\n");
  }
  void save_new_file() {
    QFETCH(int, daily);
    QFETCH(int, bonus);
    QFETCH(int, overall);
    QFETCH(std::string, file);
    TempDir dir;
    const std::string path = dir.file("daradazev.ini");
    SaveProgress(path, {daily, bonus, overall});
    QCOMPARE(ReadBytes(path), file);
    QCOMPARE(Entries(dir.path()), QStringList{"daradazev.ini"});
  }

  // What Exit right after start-up does: step back one block, save; the
  // next run reads the same, odd daily start lines off the grid included.
  void exit_stores_what_was_read_data() {
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("bonus");
    QTest::newRow("on the grid") << 9 << 4;
    QTest::newRow("first lines") << 1 << 1;
    QTest::newRow("last blocks") << 1017 << 202;
    QTest::newRow("odd daily 11, bonus 4") << 11 << 4;
    QTest::newRow("odd daily 1011, bonus 7") << 1011 << 7;
    QTest::newRow("last lines in range") << 1019 << 202;
    QTest::newRow("daily 3, bonus 199") << 3 << 199;
  }
  void exit_stores_what_was_read() {
    QFETCH(int, daily);
    QFETCH(int, bonus);
    TempDir dir;
    const std::string stored = "[Config]\nScrangle=" + std::to_string(daily) + "\nBonus=" +
                               std::to_string(bonus) + "\nOverall=50\n";
    const std::string path = dir.write("daradazev.ini", stored);
    Progress progress = LoadProgress(path);
    QCOMPARE(progress, (Progress{daily, bonus, 50}));
    progress.DailyStart -= DailyBlockSize;
    progress.BonusStart -= BonusBlockSize;
    SaveProgress(path, progress);
    QCOMPARE(ReadBytes(path), stored);
  }

  void save_keeps_other_content() {
    TempDir dir;
    const std::string before =
        "; my notes\r\n[Window]\r\nx=1\r\n\r\n[config]\r\nbonus = 7\r\nExtra=keep\r\n\r\n[Tail]\r\ny=\xE9\r\n";
    const std::string path = dir.write("daradazev.ini", before);
    SaveProgress(path, {1, 1, 133});
    QCOMPARE(ReadBytes(path),
             std::string("; my notes\r\n[Window]\r\nx=1\r\n\r\n[config]\r\nbonus = 4\r\nExtra=keep\r\n"
                         "Scrangle=9\r\nOverall=133\r\n\r\n[Tail]\r\ny=\xE9\r\n"));
  }

  void save_creates_missing_folders() {
    TempDir dir;
    const std::string path = dir.path() + "/a/b/daradazev.ini";
    SaveProgress(path, {1, 1, 0});
    QCOMPARE(LoadProgress(path), (Progress{9, 4, 0}));
    QCOMPARE(fs::status(dir.path() + "/a").permissions() & fs::perms::all, fs::perms::owner_all);
  }

  void save_keeps_permission_bits() {
    TempDir dir;
    const std::string path = dir.write("daradazev.ini", "[Config]\n");
    QCOMPARE(::chmod(path.c_str(), 0640), 0);
    SaveProgress(path, {1, 1, 0});
    struct stat info {};
    QCOMPARE(::stat(path.c_str(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
  }

  void save_writes_through_a_link_data() {
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute link") << false << true;
    QTest::newRow("relative link") << true << true;
    QTest::newRow("dangling link") << true << false;
  }
  void save_writes_through_a_link() {
    QFETCH(bool, relative);
    QFETCH(bool, targetExists);
    TempDir dir;
    fs::create_directory(dir.path() + "/real");
    const std::string target = dir.path() + "/real/progress.ini";
    if (targetExists) dir.write("real/progress.ini", "[Other]\nz=1\n");
    const std::string link = dir.file("daradazev.ini");
    fs::create_symlink(relative ? fs::path("real/progress.ini") : fs::path(target), link);
    SaveProgress(link, {1, 1, 7});
    QVERIFY(fs::is_symlink(link));
    const std::string expected = std::string(targetExists ? "[Other]\nz=1\n" : "") +
                                 "[Config]\nScrangle=9\nBonus=4\nOverall=7\n";
    QCOMPARE(ReadBytes(target), expected);
    QCOMPARE(Entries(dir.path() + "/real"), QStringList{"progress.ini"});
  }

  // A save that cannot complete throws, leaves the old file byte for byte
  // and leaves no temporary file behind.
  void failed_save_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("directory in place of the file") << "directory";
    QTest::newRow("folder is a regular file") << "notdir";
    QTest::newRow("link loop") << "loop";
    QTest::newRow("read-only folder") << "readonly";
  }
  void failed_save() {
    QFETCH(QString, setup);
    TempDir dir;
    const std::string old = "[Config]\nScrangle=17\nBonus=7\nOverall=5\n";
    std::string path = dir.file("daradazev.ini");
    std::string checked = path;
    if (setup == "directory") {
      fs::create_directory(path);
      dir.write("daradazev.ini/keep", old);
      checked = path + "/keep";
    } else if (setup == "notdir") {
      dir.write("daradazev.ini", old);
      path += "/daradazev.ini";
    } else if (setup == "loop") {
      dir.write("real.ini", old);
      checked = dir.file("real.ini");
      fs::create_symlink("loop2", path);
      fs::create_symlink("daradazev.ini", dir.file("loop2"));
    } else if (setup == "readonly") {
      if (::geteuid() == 0) QSKIP("root writes into read-only folders");
      dir.write("daradazev.ini", old);
      QCOMPARE(::chmod(dir.path().c_str(), 0500), 0);
    }
    const QStringList before = Entries(dir.path());
    const QString error = SaveError(path, {1, 1, 133});
    ::chmod(dir.path().c_str(), 0700);
    QCOMPARE(error, QString("Unable to write to daradazev.ini"));
    QCOMPARE(ReadBytes(checked), old);
    QCOMPARE(Entries(dir.path()), before);
  }

  // A file-size limit makes the write of the new file fail part way: a full
  // disk seen from the program. Run in a child so the limit stays there.
  void failed_save_file_size_limit() {
    TempDir dir;
    std::string old = "[Config]\nScrangle=17\nBonus=7\nOverall=5\n[Notes]\n";
    old += std::string(4000, 'n') + "\n";
    const std::string path = dir.write("daradazev.ini", old);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{1024, 1024};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const QString error = SaveError(path, {1, 1, 133});
      ::_exit(error == "Unable to write to daradazev.ini" ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(Entries(dir.path()), QStringList{"daradazev.ini"});
  }

  // Only "no such file" is a first game. Any other failure to read is
  // tried again; one that lasts leaves the game on the defaults with the
  // reason, and no save of that run touches the file, also when the file
  // has become readable by then.
  void read_failures_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("inOpen");
    QTest::addColumn<int>("times");  // attempts that fail; -1: every one
    const std::pair<const char*, int> errors[] = {
        {"EIO", EIO},       {"EACCES", EACCES}, {"EPERM", EPERM},         {"EAGAIN", EAGAIN},
        {"ENOMEM", ENOMEM}, {"EMFILE", EMFILE}, {"ENFILE", ENFILE},       {"ELOOP", ELOOP},
        {"ENOTDIR", ENOTDIR}, {"ENAMETOOLONG", ENAMETOOLONG}, {"EISDIR", EISDIR}, {"EINVAL", EINVAL},
        {"EFBIG", EFBIG},   {"EOVERFLOW", EOVERFLOW}, {"ESTALE", ESTALE}, {"EBUSY", EBUSY}};
    for (const auto& [name, error] : errors) {
      for (const bool inOpen : {true, false}) {
        const QByteArray where = inOpen ? " on open" : " on read";
        QTest::newRow(QByteArray(name) + where + ", once") << error << inOpen << 1;
        QTest::newRow(QByteArray(name) + where + ", all through the start") << error << inOpen << Attempts;
      }
    }
    // The save's own read fails too.
    QTest::newRow("EIO on open, always") << EIO << true << -1;
    QTest::newRow("EACCES on read, always") << EACCES << false << -1;
  }
  void read_failures() {
    QFETCH(int, error);
    QFETCH(bool, inOpen);
    QFETCH(int, times);
    TempDir dir;
    const std::string path = dir.write("daradazev.ini", PlayersFile);
    fault = {error, inOpen, times, 0};
    ProgressFile store(path, FaultyCalls);
    const Progress loaded = store.Load();
    const int failedAtStart = fault.failed;
    if (times > 0) fault.times = 0;  // the file is readable again by the save

    if (times == 1) {
      // Tried again at once: the player's progress, and the save works.
      QCOMPARE(failedAtStart, 1);
      QCOMPARE(store.readError(), 0);
      QCOMPARE(loaded, (Progress{81, 31, 4250}));
      store.Save({81 - DailyBlockSize, 31 - BonusBlockSize, 4250});
      QCOMPARE(ReadBytes(path), PlayersFile);
      return;
    }
    QCOMPARE(failedAtStart, Attempts);
    QCOMPARE(store.readError(), error);
    QCOMPARE(loaded, (Progress{1, 1, 0}));
    // Exit on the defaults: refused, the file as it was, nothing beside it.
    QVERIFY_THROWS_EXCEPTION(ProgressError, store.Save({1 - DailyBlockSize, 1 - BonusBlockSize, 0}));
    QVERIFY_THROWS_EXCEPTION(ProgressError, store.Save({1, 1, 25}));
    QCOMPARE(ReadBytes(path), PlayersFile);
    QCOMPARE(Entries(dir.path()), QStringList{"daradazev.ini"});
  }

  void no_file_is_a_first_game() {
    TempDir dir;
    const std::string path = dir.file("daradazev.ini");
    fault = {ENOENT, true, -1, 0};
    ProgressFile store(path, FaultyCalls);
    QCOMPARE(store.Load(), (Progress{1, 1, 0}));
    QCOMPARE(fault.failed, 1);  // not tried again
    QCOMPARE(store.readError(), 0);
    fault.times = 0;
    store.Save({1, 1, 25});
    QCOMPARE(ReadBytes(path), std::string("[Config]\nScrangle=9\nBonus=4\nOverall=25\n"));
  }

  // A real file in the way, without a fault put in: each is a reason of
  // its own, and the file is kept.
  void unreadable_in_place_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("error");
    QTest::newRow("directory in place") << "directory" << EISDIR;
    QTest::newRow("path through a regular file") << "notdir" << ENOTDIR;
    QTest::newRow("no permission to read") << "unreadable" << EACCES;
  }
  void unreadable_in_place() {
    QFETCH(QString, setup);
    QFETCH(int, error);
    TempDir dir;
    std::string path = dir.file("daradazev.ini");
    if (setup == "directory") fs::create_directory(path);
    if (setup == "notdir") path = dir.write("plain", "x") + "/daradazev.ini";
    if (setup == "unreadable") {
      if (::geteuid() == 0) QSKIP("root reads any file");
      dir.write("daradazev.ini", PlayersFile);
      QCOMPARE(::chmod(path.c_str(), 0200), 0);
    }
    const ProgressReading reading = ReadProgress(path);
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.values, (Progress{1, 1, 0}));
  }

  // A file at the size bound is read; one byte more and it is not, within
  // the bound's time, and it stays as it was, however big.
  void size_bound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the bound") << qint64(ProfileFileSizeLimit) << true;
    QTest::newRow("one byte over") << qint64(ProfileFileSizeLimit) + 1 << false;
    QTest::newRow("three times over") << qint64(ProfileFileSizeLimit) * 3 << false;
  }
  void size_bound() {
    QFETCH(qint64, size);
    QFETCH(bool, read);
    TempDir dir;
    // The player's notes first, the section at the very end.
    const std::string section = "\n[Config]\nScrangle=81\nBonus=31\nOverall=4250\n";
    const std::string path = dir.file("daradazev.ini");
    {
      std::ofstream out(path, std::ios::binary);
      out << "[Notes]\n";
      const std::string line(63, 'n');
      qint64 left = size - 8 - qint64(section.size());
      for (; left >= 64; left -= 64) out << line << '\n';
      out << std::string(std::size_t(left), 'n') << section;
      QVERIFY(out.good());
    }
    QCOMPARE(qint64(fs::file_size(path)), size);
    ProgressFile store(path);
    const Progress loaded = store.Load();
    if (read) {
      QCOMPARE(store.readError(), 0);
      QCOMPARE(loaded, (Progress{81, 31, 4250}));
      return;
    }
    QCOMPARE(store.readError(), EFBIG);
    QCOMPARE(loaded, (Progress{1, 1, 0}));
    QVERIFY_THROWS_EXCEPTION(ProgressError, store.Save({1, 1, 0}));
    // Nor does a save on its own copy a file that big.
    QCOMPARE(SaveError(path, {1, 1, 0}), QString("Unable to write to daradazev.ini"));
    QCOMPARE(qint64(fs::file_size(path)), size);
    QVERIFY(ReadBytes(path).ends_with(section));
    QCOMPARE(Entries(dir.path()), QStringList{"daradazev.ini"});
  }

  // A read-only file is not replaced, whoever runs the game: as root only
  // the permission bits say so, access() lets root write anything.
  void read_only_file_is_kept_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only for all (0444)") << 0444;
    QTest::newRow("read-only for its owner (0400)") << 0400;
    QTest::newRow("others may write, its owner not (0466)") << 0466;
  }
  void read_only_file_is_kept() {
    QFETCH(int, mode);
    TempDir dir;
    const std::string path = dir.write("daradazev.ini", PlayersFile);
    QCOMPARE(::chmod(path.c_str(), mode_t(mode)), 0);
    QCOMPARE(SaveError(path, {1, 1, 0}), QString("Unable to write to daradazev.ini"));
    QCOMPARE(ReadBytes(path), PlayersFile);
    QCOMPARE(Entries(dir.path()), QStringList{"daradazev.ini"});
    // Writable again, it is saved as ever.
    QCOMPARE(::chmod(path.c_str(), 0644), 0);
    QCOMPARE(SaveError(path, {81 - DailyBlockSize, 31 - BonusBlockSize, 4250}), QString());
  }

  // A save killed between making its new file and renaming it leaves that
  // file; the next save removes it, but never the new file of a save still
  // under way (locked, or named after a live process) nor anything that
  // only looks like one.
  void save_removes_abandoned_files() {
    TempDir dir;
    const std::string path = dir.write("daradazev.ini", PlayersFile);
    const std::string dead = std::to_string(DeadProcess());

    const pid_t sleeper = ::fork();
    if (sleeper == 0) {
      ::pause();
      ::_exit(0);
    }
    const std::string live = std::to_string(sleeper);

    const std::string abandoned = ".daradazev.ini." + dead + ".3.123456.tmp";
    const std::string abandonedToo = ".daradazev.ini." + dead + ".4.9.tmp";
    const std::string ofLiveProcess = ".daradazev.ini." + live + ".1.77.tmp";
    const std::string lockedByAWrite = ".daradazev.ini." + dead + ".5.1.tmp";
    const QStringList kept = {QString::fromStdString(ofLiveProcess), QString::fromStdString(lockedByAWrite),
                              QString::fromStdString(".daradazev.ini." + dead + ".x.1.tmp"),
                              QString::fromStdString(".daradazev.ini." + dead + ".1.1.tmp.keep"),
                              QString::fromStdString("daradazev.ini." + dead + ".1.1.tmp"),
                              QString::fromStdString(".other.ini." + dead + ".1.1.tmp"),
                              QString::fromStdString(".daradazev.ini." + dead + ".6.1.tmp"),   // a link
                              QString::fromStdString(".daradazev.ini." + dead + ".7.1.tmp")};  // a folder
    for (const QString& name : kept.mid(0, 6)) dir.write(name.toStdString(), "half a save");
    dir.write(abandoned, "half a save");
    dir.write(abandonedToo, "");
    dir.write("elsewhere", "not ours to remove");
    QCOMPARE(::symlink("elsewhere", dir.file(kept[6].toStdString()).c_str()), 0);
    QCOMPARE(::mkdir(dir.file(kept[7].toStdString()).c_str(), 0700), 0);
    const int lock = ::open(dir.file(lockedByAWrite).c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX), 0);

    const QString error = SaveError(path, {1, 1, 0});
    ::close(lock);
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
    QCOMPARE(error, QString());

    QStringList expected = kept;
    expected << "daradazev.ini" << "elsewhere";
    expected.sort();
    QCOMPARE(Entries(dir.path()), expected);
    QCOMPARE(ReadBytes(dir.file("elsewhere")), std::string("not ours to remove"));
  }

  void progress_file_path_data() {
    QTest::addColumn<std::string>("xdg");
    QTest::addColumn<std::string>("home");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("XDG_CONFIG_HOME") << std::string("/x/conf") << std::string("/h")
                                     << std::string("/x/conf/daradazev.ini");
    QTest::newRow("relative XDG ignored") << std::string("conf") << std::string("/h")
                                          << std::string("/h/.config/daradazev.ini");
    QTest::newRow("empty XDG ignored") << std::string() << std::string("/h")
                                       << std::string("/h/.config/daradazev.ini");
    QTest::newRow("no XDG") << Unset << std::string("/h") << std::string("/h/.config/daradazev.ini");
  }
  void progress_file_path() {
    QFETCH(std::string, xdg);
    QFETCH(std::string, home);
    QFETCH(std::string, expected);
    EnvVar x("XDG_CONFIG_HOME", xdg);
    EnvVar h("HOME", home);
    QCOMPARE(ProgressFilePath(), expected);
  }

  void progress_file_path_without_home() {
    // The home then comes from the user's account; a build user given only
    // a number (setpriv, a container) has none to ask.
    if (::getpwuid(::getuid()) == nullptr) QSKIP("this user id has no account to take a home folder from");
    EnvVar x("XDG_CONFIG_HOME", Unset);
    EnvVar h("HOME", Unset);
    const std::string path = ProgressFilePath();
    QVERIFY2(path.size() > 1 && path.front() == '/', path.c_str());
    QVERIFY(path.ends_with("/.config/daradazev.ini"));
  }
};

QTEST_GUILESS_MAIN(ProgressTest)
#include "test_progress.moc"
