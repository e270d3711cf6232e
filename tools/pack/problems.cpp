#include "pack/problems.h"

namespace daradazev::pack {

std::ostream& operator<<(std::ostream& out, const Problem& problem) {
  out << problem.file << ':';
  if (problem.line > 0) out << problem.line << ':';
  return out << ' ' << problem.message;
}

}  // namespace daradazev::pack
