// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of every Qt Test program of the tree: DARADAZEV_TEST_MAIN,
// DARADAZEV_TEST_GUILESS_MAIN and DARADAZEV_TEST_APPLESS_MAIN stand where
// Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN would.
//
// CTest knows a skipped test by its exit code alone (SKIP_RETURN_CODE 77,
// given to every test of the tree), never by what a test prints: a printed
// skip would hide a failure in another row. Qt Test itself ends with 0 when
// rows skipped and with the number of failed rows (so 77 failed rows would
// read as a skip). These mains end with
//   1   when any row failed;
//   77  when nothing failed and nothing passed but at least one row skipped:
//       the program could not test anything here (no compositor, not root);
//   0   otherwise: a skipped row beside rows that passed is a pass.
// To tell, Qt Test writes a second, plain-text log into a memory file of
// the process (nothing on disk), read back once the tests have run.
#pragma once

#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace daradazev::testing {

constexpr int kSkippedExitCode = 77;

// What a finished run's plain-text log says.
struct TestLogCounts {
  bool complete = false;  // the "Totals:" line is there
  long passed = 0;        // by the totals, the case's set-up and clean-up included
  long failed = 0;
  long skipped = 0;
  long caseFramePasses = 0;  // PASS lines of initTestCase() and cleanupTestCase()
};

inline TestLogCounts CountTestLog(const std::string& log) {
  TestLogCounts counts;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    start = end + 1;
    if (line.rfind("PASS   : ", 0) == 0) {
      if (line.size() >= 16 && (line.compare(line.size() - 16, 16, "::initTestCase()") == 0 ||
                                (line.size() >= 19 && line.compare(line.size() - 19, 19, "::cleanupTestCase()") == 0))) {
        ++counts.caseFramePasses;
      }
    } else if (line.rfind("Totals: ", 0) == 0) {
      long blacklisted = 0;
      counts.complete = std::sscanf(line.c_str(), "Totals: %ld passed, %ld failed, %ld skipped, %ld blacklisted",
                                    &counts.passed, &counts.failed, &counts.skipped, &blacklisted) == 4;
    }
  }
  return counts;
}

// The exit code for Qt Test's result and its log. Silent runs (-silent)
// print no PASS lines, so their set-up passes count as passes: such a run
// never reads as skipped.
inline int ExitCodeFor(int qtResult, const TestLogCounts& counts) {
  if (qtResult != 0 || counts.failed != 0) return 1;
  if (counts.complete && counts.skipped > 0 && counts.passed == counts.caseFramePasses) return kSkippedExitCode;
  return 0;
}

// Whether the command line picks Qt Test's output itself in the one-logger
// form (-o file, -xml, ...), which a second logger would override.
inline bool PicksSingleLogger(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "-o") == 0 && i + 1 < argc && std::strchr(argv[i + 1], ',') == nullptr) return true;
    for (const char* format : {"-txt", "-csv", "-xml", "-lightxml", "-junitxml", "-xunitxml", "-teamcity", "-tap"}) {
      if (std::strcmp(a, format) == 0) return true;
    }
  }
  return false;
}

inline int RunTestObject(QObject* test, int argc, char** argv) {
  const int memory = PicksSingleLogger(argc, argv) ? -1 : ::memfd_create("qtest-log", MFD_CLOEXEC);
  if (memory < 0) {
    const int result = QTest::qExec(test, argc, argv);
    return result == 0 ? 0 : 1;
  }
  bool ownOutput = false;
  for (int i = 1; i < argc; ++i) ownOutput = ownOutput || std::strcmp(argv[i], "-o") == 0;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // A second logger replaces the default one on stdout: name it too.
  if (!ownOutput) arguments << "-o" << "-,txt";
  arguments << "-o" << QStringLiteral("/proc/self/fd/%1,txt").arg(memory);
  const int result = QTest::qExec(test, arguments);

  std::string log;
  char buffer[65536];
  off_t offset = 0;
  for (ssize_t got; (got = ::pread(memory, buffer, sizeof buffer, offset)) > 0; offset += got) log.append(buffer, got);
  ::close(memory);
  return ExitCodeFor(result, CountTestLog(log));
}

}  // namespace daradazev::testing

#define DARADAZEV_TEST_MAIN_WITH(TestObject, ...)                                  \
  int main(int argc, char* argv[]) {                                               \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();             \
    __VA_ARGS__                                                                    \
    TestObject tc;                                                                 \
    QTest::setMainSourcePath(__FILE__);                                            \
    return ::daradazev::testing::RunTestObject(&tc, argc, argv);                   \
  }

#define DARADAZEV_TEST_APPLICATION(Application) \
  Application app(argc, argv);                  \
  app.setAttribute(Qt::AA_Use96Dpi, true);

// As QTEST_MAIN: the application class the program links (widgets, GUI or core).
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define DARADAZEV_TEST_MAIN(TestObject) DARADAZEV_TEST_MAIN_WITH(TestObject, DARADAZEV_TEST_APPLICATION(QApplication))
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define DARADAZEV_TEST_MAIN(TestObject) \
  DARADAZEV_TEST_MAIN_WITH(TestObject, DARADAZEV_TEST_APPLICATION(QGuiApplication))
#else
#define DARADAZEV_TEST_MAIN(TestObject) \
  DARADAZEV_TEST_MAIN_WITH(TestObject, DARADAZEV_TEST_APPLICATION(QCoreApplication))
#endif
#define DARADAZEV_TEST_GUILESS_MAIN(TestObject) \
  DARADAZEV_TEST_MAIN_WITH(TestObject, DARADAZEV_TEST_APPLICATION(QCoreApplication))
#define DARADAZEV_TEST_APPLESS_MAIN(TestObject) DARADAZEV_TEST_MAIN_WITH(TestObject)
