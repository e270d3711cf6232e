#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace daradazev::pack {

// One thing wrong with a pack or a source, tied to the line that shows it
// (0 when it concerns the file as a whole).
struct Problem {
  std::string file;
  int line = 0;
  std::string message;
};
using Problems = std::vector<Problem>;

// "file:line: message", the form editors and terminals link to the line.
std::ostream& operator<<(std::ostream& out, const Problem& problem);

// A failure that ends the command: an unreadable file, a failed write. The
// message is meant for the author as it stands.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace daradazev::pack
