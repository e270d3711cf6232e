// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/problems.h"

#include <algorithm>

namespace daradazev::pack {

// A line of 0 leaves out the number: "daily.txt: error: ..." against "daily.txt:12: warning: ...".
std::ostream& operator<<(std::ostream& out, const Problem& problem) {
  out << problem.file << ':';
  if (problem.line > 0) out << problem.line << ':';
  return out << (problem.severity == Severity::Error ? " error: " : " warning: ") << problem.message;
}

// Counts the problems of one severity, such as the errors that stop a pack from being written.
std::size_t CountOf(const Problems& problems, Severity severity) {
  return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(),
                                                [severity](const Problem& p) { return p.severity == severity; }));
}

}  // namespace daradazev::pack
