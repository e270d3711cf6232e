// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace daradazev::pack {

// An error is something the game cannot live with (a wrong layout, a
// length it would cut, an answer no one can type, a repeated answer): no
// pack is written with one. A warning is content that plays, but badly
// (a second solution, a word cut off on screen): reported, and fatal only
// under --strict.
enum class Severity { Error, Warning };

// One thing wrong with a pack or a source, tied to the line that shows it
// (0 when it concerns the file as a whole).
struct Problem {
  std::string file;
  int line = 0;
  std::string message;
  Severity severity = Severity::Error;
};
using Problems = std::vector<Problem>;

// "file:line: error: message", the form editors and terminals link to the
// line.
std::ostream& operator<<(std::ostream& out, const Problem& problem);

std::size_t CountOf(const Problems& problems, Severity severity);

// A failure that ends the command: an unreadable file, a failed write. The
// message is meant for the author as it stands.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace daradazev::pack
