// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "pack/answer_overlap.h"
#include "pack/checks.h"
#include "pack/difficulty.h"
#include "pack/content_rules.h"
#include "pack/file_io.h"
#include "pack/frequency_list.h"
#include "pack/german_levels.h"
#include "pack/language.h"
#include "pack/latin1.h"
#include "pack/list_files.h"
#include "pack/output.h"
#include "pack/plain_pack.h"
#include "pack/problems.h"
#include "pack/screen_fit.h"
#include "pack/screen_words.h"
#include "pack/sources.h"
#include "pack/word_list.h"
#include "puzzle/puzzle_tables.h"

namespace daradazev::pack {

namespace {

constexpr const char* Program = "daradazev-pack";
// A pack file is about 11 KiB; this leaves room for any hand-made one.
constexpr std::size_t MaxPackBytes = 16u << 20;

std::string Tally(const Problems& problems);

// A wrong file given by mistake (a word list as a source) would bury the
// one line that explains it under a hundred thousand: what concerns a file
// as a whole comes first, then about a screenful, then how many more.
constexpr std::size_t ScreenfulOfProblems = 25;

void Print(const Problems& problems, std::ostream& out, bool all) {
  Problems ordered(problems);
  std::stable_partition(ordered.begin(), ordered.end(), [](const Problem& p) { return p.line == 0; });
  const std::size_t shown = all ? ordered.size() : std::min(ordered.size(), ScreenfulOfProblems);
  for (std::size_t i = 0; i < shown; ++i) out << ordered[i] << '\n';
  if (shown < ordered.size()) {
    const Problems rest(ordered.begin() + static_cast<std::ptrdiff_t>(shown), ordered.end());
    out << Program << ": ... and " << Tally(rest) << " more; --all lists every problem\n";
  }
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Tally(const Problems& problems) {
  const std::size_t errors = CountOf(problems, Severity::Error);
  const std::size_t warnings = CountOf(problems, Severity::Warning);
  if (errors == 0) return Counted(warnings, "warning", "warnings");
  if (warnings == 0) return Counted(errors, "error", "errors");
  return Counted(errors, "error", "errors") + " and " + Counted(warnings, "warning", "warnings");
}

// Whether the problems fail the command.
bool Fails(const Problems& problems, bool strict) {
  return CountOf(problems, Severity::Error) > 0 || (strict && !problems.empty());
}

// The words the content rules read: the list of solutions, the words a
// scramble must not read as, and the levels that measure difficulty.
struct Lexicons {
  std::optional<WordList> words;
  ScreenWords screen;
  WordLevels levels;
  bool measured = false;  // every list of the levels was there
};

// A list the rules read besides the one in use, which a missing package
// only weakens: said in a note, never fatal.
// Each list is read once, whichever rules read it.
std::optional<std::string> ReadOptionalList(const OptionalList& list, const char* without, std::ostream& err) {
  static std::map<std::string, std::string> read;
  if (const auto found = read.find(list.path); found != read.end()) return found->second;
  try {
    return read[list.path] = ReadWholeFile(list.path, 64u << 20);
  } catch (const ToolError& error) {
    err << Program << ": note: word list missing (package " << list.package << "): " << error.what() << "; "
        << without << '\n';
    return std::nullopt;
  }
}

// The text of every regular file in a folder of optional text (links,
// which repeat a file, and fortune's .dat indexes left out), in name
// order, so every run reads the same.
std::optional<std::string> ReadOptionalFolder(const OptionalList& folder, const char* without, std::ostream& err) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder.path, error), end; !error && it != end; it.increment(error)) {
    if (it->is_symlink(error) || !it->is_regular_file(error) || it->path().extension() == ".dat") continue;
    files.push_back(it->path());
  }
  if (error || files.empty()) {
    err << Program << ": note: text missing (package " << folder.package << "): " << folder.path << ": "
        << (error ? error.message() : std::string("no files")) << "; " << without << '\n';
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  std::string text;
  try {
    for (const auto& file : files) text += ReadWholeFile(file.string(), 64u << 20) + '\n';
  } catch (const ToolError& failure) {
    err << Program << ": note: text unreadable (package " << folder.package << "): " << failure.what() << "; "
        << without << '\n';
    return std::nullopt;
  }
  return text;
}

// The word lists a content check uses: the one named, or the default one
// when it is installed, the optional ones and the frequency list named.
// False (and a message) when a named list cannot be read.
bool LoadWords(const std::string& wordList, const std::string& frequencies, Lexicons& lexicons, std::ostream& err) {
  const std::string listPath = wordList.empty() ? DefaultWordListFor(PackLanguage()) : wordList;
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(listPath, 64u << 20);
  } catch (const ToolError&) {
  }
  if (!text && !wordList.empty()) {
    err << Program << ": " << listPath << ": cannot read the word list\n";
    return false;
  }
  if (!text) {
    err << Program << ": note: no word list at " << listPath
        << " (Debian package " << WordListPackageFor(PackLanguage())
        << "); daily answers were not checked for other solutions\n";
  } else {
    lexicons.words = WordList::FromText(*text);
    lexicons.screen.AddWordList(*text);
  }
  // The further lists (a huge list of words and names, codespell's
  // misspellings) are English: a German pack is screened against its own
  // list alone.
  const OptionalLists lists = OptionalListFiles();
  if (PackLanguage() == Language::English) {
    if (auto huge = ReadOptionalList(lists.huge, "scrambles were checked against fewer words and names", err)) {
      lexicons.screen.AddWordList(*huge);
    }
    if (auto misspellings =
            ReadOptionalList(lists.misspellings, "scrambles were not checked against misspellings", err)) {
      lexicons.screen.AddMisspellings(*misspellings);
    }
  }
  if (frequencies.empty()) return true;
  // How hard a word is: by the frequency list named, and for German by
  // German running text and the word list besides.
  std::vector<std::string> ranked;
  try {
    ranked = RankedWords(ReadWholeFile(frequencies, 64u << 20), frequencies);
  } catch (const ToolError& error) {
    err << Program << ": " << error.what() << '\n';
    return false;
  }
  if (PackLanguage() == Language::English) {
    lexicons.levels = EnglishFrequencyLevels(ranked);
    lexicons.measured = true;
  } else if (text) {
    if (auto german = ReadOptionalFolder(lists.germanText, "difficulty not measured", err)) {
      lexicons.levels = GermanFrequencyLevels(ranked, *german, *text);
      lexicons.measured = true;
    }
  }
  return true;
}

// The widths of words and clues on screen, when fonts can be had.
Problems ScreenProblems(const PlainPack& pack, int dailyRounds, const PlaceOf& dailyPlace, int bonusRounds,
                        const PlaceOf& bonusPlace, std::ostream& err) {
  std::string note;
  const auto fit = ScreenFit::Open(note);
  if (!note.empty()) err << Program << ": note: " << note << '\n';
  if (!fit) return {};
  return CheckScreenFit(*fit, pack.daily, dailyRounds, dailyPlace, pack.bonus, bonusRounds, bonusPlace);
}

// Every rule that looks at the content of a laid-out pack.
Problems ContentProblems(const PlainPack& pack, int dailyRounds, const PlaceOf& dailyPlace, int bonusRounds,
                         const PlaceOf& bonusPlace, const Lexicons& lexicons, std::ostream& err) {
  const WordList* words = lexicons.words ? &*lexicons.words : nullptr;
  const ScreenWords* screen = &lexicons.screen;
  Problems problems = CheckDailyLines(pack.daily, dailyRounds, dailyPlace, words, screen);
  Problems curve;
  if (lexicons.measured) {
    curve = CheckDifficultyCurve(RoundDifficulties(pack.daily, dailyRounds, lexicons.levels), dailyPlace);
    Problems hard = CheckHardWordsApart(pack.daily, dailyRounds, lexicons.levels, PackLanguage(), dailyPlace);
    curve.insert(curve.end(), hard.begin(), hard.end());
  }
  for (Problems more : {CheckBonusLines(pack.bonus, bonusRounds, bonusPlace, screen),
                        CheckShortWordScrambles(pack.bonus, bonusRounds, bonusPlace, screen),
                        CheckBonusAgainstDaily(pack.daily, dailyRounds, dailyPlace, pack.bonus, bonusRounds,
                                               bonusPlace),
                        CheckRoundEndings(pack.daily, dailyRounds, dailyPlace),
                        CheckAnswersApart(pack.daily, dailyRounds, dailyPlace, pack.bonus, bonusRounds, bonusPlace),
                        CheckCluesHoldNoAnswer(pack.daily, dailyRounds, dailyPlace, pack.bonus, bonusRounds,
                                               bonusPlace),
                        curve,
                        ScreenProblems(pack, dailyRounds, dailyPlace, bonusRounds, bonusPlace, err)}) {
    problems.insert(problems.end(), more.begin(), more.end());
  }
  return problems;
}

// "round<TAB>difficulty<TAB>the four answers", a line for each daily round.
void PrintDifficulty(const std::vector<std::string>& daily, int rounds, const WordLevels& levels, std::ostream& out) {
  const std::vector<double> difficulties = RoundDifficulties(daily, rounds, levels);
  for (std::size_t r = 0; r < difficulties.size(); ++r) {
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", difficulties[r]);
    out << r + 1 << '\t' << value << '\t';
    for (std::size_t a = r * DailyLinesPerRound + 1; a < (r + 1) * DailyLinesPerRound; a += 2) {
      out << (a > r * DailyLinesPerRound + 1 ? " " : "") << Latin1ToUtf8(daily[a]);
    }
    out << '\n';
  }
}

// The number of lines a puzzle file holds, as the loader counts them.
int LineCount(std::string_view bytes) {
  const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
  return static_cast<int>(ends) + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

bool NearerTo(int count, int near, int far) { return std::abs(count - near) < std::abs(count - far); }

// Loads one table through the game's own loader; nothing (and a message on
// `err`) when the game could not load it either.
std::unique_ptr<PuzzleTables> LoadTable(Table table, const std::string& file, std::ostream& err) {
  // A device or a pipe may never end a line (/dev/zero), and the loader
  // would read it for ever. Missing files and folders are left to the
  // loader, whose message is the one the game would show.
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!statusError && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
    err << Program << ": " << file << ": not a regular file\n";
    return nullptr;
  }
  auto tables = std::make_unique<PuzzleTables>();
  try {
    if (table == Table::Daily) {
      LoadDailyFile(*tables, file);
    } else {
      LoadBonusFile(*tables, file);
    }
  } catch (const PuzzleError& error) {
    err << Program << ": " << file << ": " << error.what() << '\n';
    return nullptr;
  }
  return tables;
}

std::vector<std::string> DecodedLines(Table table, const PuzzleTables& tables) {
  const PlainPack pack = DecodeTables(tables);
  return table == Table::Daily ? pack.daily : pack.bonus;
}

std::vector<std::string_view> StoredLines(Table table, const PuzzleTables& tables) {
  std::vector<std::string_view> lines;
  if (table == Table::Daily) {
    for (const DailyLine& line : tables.DailyLines) lines.push_back(line.view());
  } else {
    for (const BonusLine& line : tables.BonusLines) lines.push_back(line.view());
  }
  return lines;
}

}  // namespace

int RunBuild(const std::string& dailySource, const std::string& bonusSource, const std::string& outDir,
             const std::string& wordList, const std::string& frequencies, bool strict, bool all, std::ostream&,
             std::ostream& err) {
  try {
    const std::string dailyText = ReadWholeFile(dailySource, MaxSourceBytes);
    const std::string bonusText = ReadWholeFile(bonusSource, MaxSourceBytes);
    if (LooksLikeBonusSource(dailyText) && !LooksLikeBonusSource(bonusText)) {
      err << Program << ": the sources are the wrong way round: " << dailySource << " holds bonus rounds ("
          << "clue | ANSWER) and " << bonusSource << " daily ones; give the daily source first; nothing written\n";
      return 1;
    }
    Problems problems;
    const auto daily = ParseDailySource(dailyText, dailySource, problems);
    const auto bonus = ParseBonusSource(bonusText, bonusSource, problems);
    Lexicons lexicons;
    if (CountOf(problems, Severity::Error) == 0) {
      if (!LoadWords(wordList, frequencies, lexicons, err)) return 1;
      const PlainPack pack = LayOutPack(daily, bonus, &lexicons.screen);
      const int dailyRounds = static_cast<int>(daily.size());
      const int bonusRounds = static_cast<int>(bonus.size());
      // Problems are named at the source line of their round.
      const PlaceOf dailyPlace = [&](std::size_t index) {
        const std::size_t round = index / DailyLinesPerRound;
        if (round >= static_cast<std::size_t>(DailyRoundCount)) return Place{dailySource, 0};
        return Place{dailySource, daily[round % daily.size()].line};
      };
      const PlaceOf bonusPlace = [&](std::size_t index) {
        return Place{bonusSource, bonus[index / BonusLinesPerRound % bonus.size()].line};
      };
      for (const auto& [file, count, most, kind] :
           {std::tuple{dailySource, dailyRounds, DailyRoundCount, "daily"},
            std::tuple{bonusSource, bonusRounds, BonusRoundCount, "bonus"}}) {
        if (count < most) {
          err << Program << ": note: " << file << " has " << count << " " << kind
              << (count == 1 ? " round" : " rounds") << "; repeated in order to fill the game's " << most << '\n';
        }
      }
      Problems content = ContentProblems(pack, dailyRounds, dailyPlace, bonusRounds, bonusPlace, lexicons, err);
      problems.insert(problems.end(), content.begin(), content.end());
      SortForAuthor(problems, {dailySource, bonusSource});
      if (!Fails(problems, strict)) {
        Print(problems, err, all);
        std::error_code error;
        std::filesystem::create_directories(outDir, error);
        if (error) throw ToolError(outDir + ": cannot create the folder: " + error.message());
        const std::string dailyOut = (std::filesystem::path(outDir) / DailyFileName).string();
        const std::string bonusOut = (std::filesystem::path(outDir) / BonusFileName).string();
        WriteFilesTogether({{dailyOut, EncodeFile(pack.daily)}, {bonusOut, EncodeFile(pack.bonus)}});
        return 0;
      }
    }
    Print(problems, err, all);
    err << Program << ": " << Tally(problems)
        << (CountOf(problems, Severity::Error) == 0 ? " with --strict" : "") << "; nothing written\n";
    return 1;
  } catch (const ToolError& error) {
    err << Program << ": " << error.what() << '\n';
    return 1;
  }
}

int RunDecode(Table table, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto tables = LoadTable(table, file, err);
  if (!tables) return 1;
  for (const std::string& line : DecodedLines(table, *tables)) {
    WriteEscaped(out, line);
    out << '\n';
  }
  return 0;
}

int RunDump(Table table, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto tables = LoadTable(table, file, err);
  if (!tables) return 1;
  int number = 0;
  for (std::string_view line : StoredLines(table, *tables)) WriteDumpLine(out, ++number, line);
  return 0;
}

int RunCheck(const std::string& dailyFile, const std::string& bonusFile, const std::string& wordList,
             const std::string& frequencies, bool strict, bool all, bool difficulty, std::ostream& out,
             std::ostream& err) {
  Lexicons lexicons;
  if (!LoadWords(wordList, frequencies, lexicons, err)) return 1;

  struct Side {
    Table table;
    const std::string& file;
    int lines;
    std::size_t capacity;
    std::unique_ptr<PuzzleTables> tables;
    std::string bytes;
  };
  Side sides[] = {{Table::Daily, dailyFile, DailyLineCount, DailyLineCapacity, nullptr, {}},
                  {Table::Bonus, bonusFile, BonusLineCount, BonusLineCapacity, nullptr, {}}};
  bool loaded = true;
  for (Side& side : sides) {
    side.tables = LoadTable(side.table, side.file, err);
    if (!side.tables) {
      loaded = false;
      continue;
    }
    try {
      side.bytes = ReadWholeFile(side.file, MaxPackBytes);
    } catch (const ToolError& error) {
      err << Program << ": " << error.what() << '\n';
      loaded = false;
    }
  }
  if (!loaded) return 1;
  Side& daily = sides[0];
  Side& bonus = sides[1];
  const int dailyCount = LineCount(daily.bytes);
  const int bonusCount = LineCount(bonus.bytes);
  if (dailyCount != DailyLineCount && bonusCount != BonusLineCount &&
      NearerTo(dailyCount, BonusLineCount, DailyLineCount) && NearerTo(bonusCount, DailyLineCount, BonusLineCount)) {
    err << Program << ": the files are the wrong way round: " << dailyFile << " has " << dailyCount
        << " lines, as a bonus file has, and " << bonusFile << " " << bonusCount
        << ", as a daily file has; give the daily file first\n";
    return 1;
  }

  Problems problems;
  for (Side& side : sides) {
    Problems layout = CheckFileLayout(side.bytes, side.lines, side.capacity, side.file);
    problems.insert(problems.end(), layout.begin(), layout.end());
  }
  PlainPack pack = DecodeTables(*daily.tables);
  pack.bonus = DecodeTables(*bonus.tables).bonus;
  // A pack built from a short source repeats its rounds; each is looked at once.
  const int dailyRounds = DistinctRounds(pack.daily, DailyLinesPerRound, DailyRoundCount);
  const int bonusRounds = DistinctRounds(pack.bonus, BonusLinesPerRound, BonusRoundCount);
  for (Problems repeated : {RepeatedRounds(pack.daily, DailyLinesPerRound, DailyRoundCount, dailyRounds, "daily",
                                           dailyFile),
                            RepeatedRounds(pack.bonus, BonusLinesPerRound, BonusRoundCount, bonusRounds, "bonus",
                                           bonusFile)}) {
    problems.insert(problems.end(), repeated.begin(), repeated.end());
  }
  if (difficulty) {
    if (lexicons.measured) {
      PrintDifficulty(pack.daily, dailyRounds, lexicons.levels, out);
    } else {
      err << Program << ": difficulty not measured: "
          << (frequencies.empty() ? "give a list of word frequencies with --frequencies LIST"
                                  : "the lists above are missing")
          << '\n';
    }
  }
  Problems content = ContentProblems(pack, dailyRounds, FileLines(dailyFile), bonusRounds, FileLines(bonusFile),
                                     lexicons, err);
  problems.insert(problems.end(), content.begin(), content.end());
  SortForAuthor(problems, {dailyFile, bonusFile});
  Print(problems, out, all);
  if (!problems.empty()) {
    out << Tally(problems) << " found\n";
    return Fails(problems, strict) ? 1 : 0;
  }
  auto rounds = [](int distinct, int all, const char* kind) {
    std::string text = std::to_string(distinct) + " " + kind + (distinct == 1 ? " round" : " rounds");
    if (distinct < all) text += " (repeated to fill " + std::to_string(all) + ")";
    return text;
  };
  out << "No problems: " << rounds(dailyRounds, DailyRoundCount, "daily") << " and "
      << rounds(bonusRounds, BonusRoundCount, "bonus");
  if (lexicons.words) out << ", every daily answer has one solution among " << lexicons.words->size() << " words";
  out << ".\n";
  return 0;
}

}  // namespace daradazev::pack
