// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_text.h"

#include <optional>
#include <vector>

namespace daradazev {

namespace {

struct Line {
  std::size_t begin = 0;    // first byte
  std::size_t end = 0;      // end of content, before CR LF or LF
  std::size_t next = 0;     // first byte of the next line
  bool hasLineEnd = false;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  // A byte order mark belongs to no line: skipping it lets "[Config]" on the
  // first line of a file saved by some editors still be found.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < text.size()) {
    Line line;
    line.begin = pos;
    const std::size_t lf = text.find('\n', pos);
    if (lf == std::string_view::npos) {
      // A CR at the very end is a CR LF cut short; counting it as content
      // would change the last value once a save adds a line after it.
      line.end = line.next = text.size();
      if (line.end > pos && text[line.end - 1] == '\r') --line.end;
    } else {
      line.end = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
      line.next = lf + 1;
      line.hasLineEnd = true;
    }
    lines.push_back(line);
    pos = line.next;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Content(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.end - line.begin);
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
  content = TrimBlanks(content);
  if (content.empty() || content.front() != '[') return std::nullopt;
  const std::size_t close = content.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return content.substr(1, close - 1);
}

bool IsComment(std::string_view content) {
  content = TrimBlanks(content);
  return !content.empty() && (content.front() == ';' || content.front() == '#');
}

// Offset of the "=" in a key line, or npos for any other line.
std::size_t EqualsSign(std::string_view content) {
  if (IsComment(content) || SectionName(content)) return std::string_view::npos;
  return content.find('=');
}

struct Found {
  std::optional<std::size_t> header;  // index of the section's header line
  std::optional<std::size_t> key;     // index of the key's line
  std::size_t lastKey = 0;            // index of the section's last key line (or header)
};

Found Find(std::string_view text, const std::vector<Line>& lines, std::string_view section,
           std::string_view key) {
  Found found;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const auto name = SectionName(Content(text, lines[i]));
    if (name && SameName(*name, section)) break;
  }
  if (i == lines.size()) return found;
  found.header = found.lastKey = i;
  // Only the first section of that name counts; its keys end at the next
  // header of any name.
  for (std::size_t j = i + 1; j < lines.size(); ++j) {
    const std::string_view content = Content(text, lines[j]);
    if (SectionName(content)) break;
    const std::size_t equals = EqualsSign(content);
    if (equals == std::string_view::npos) continue;
    found.lastKey = j;
    if (!found.key && SameName(content.substr(0, equals), key)) found.key = j;
  }
  return found;
}

std::string LineEndOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  return (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

// The line end that closes a last line which has none. A CR at the very
// end is already the first half of one (see SplitLines): an LF completes it.
std::string ClosingLineEnd(std::string_view text, const std::string& eol) {
  return !text.empty() && text.back() == '\r' ? std::string("\n") : eol;
}

}  // namespace

std::string ProfileReadString(std::string_view text, std::string_view section,
                              std::string_view key, std::string_view fallback) {
  const std::vector<Line> lines = SplitLines(text);
  const Found found = Find(text, lines, section, key);
  if (!found.key) return std::string(fallback);
  const std::string_view content = Content(text, lines[*found.key]);
  return std::string(TrimBlanks(content.substr(EqualsSign(content) + 1)));
}

std::string ProfileWriteString(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const Found found = Find(text, lines, section, key);
  const std::string eol = LineEndOf(text);
  std::string result;
  result.reserve(text.size() + section.size() + key.size() + value.size() + 8);

  if (found.key) {
    const Line& line = lines[*found.key];
    const std::string_view content = Content(text, line);
    std::size_t valueStart = EqualsSign(content) + 1;
    while (valueStart < content.size() && IsBlank(content[valueStart])) ++valueStart;
    result.append(text.substr(0, line.begin + valueStart));
    result.append(value);
    result.append(text.substr(line.end));
    return result;
  }

  const std::string keyLine = std::string(key) + "=" + std::string(value) + eol;
  if (found.header) {
    const Line& anchor = lines[found.lastKey];
    result.append(text.substr(0, anchor.next));
    if (!anchor.hasLineEnd) result.append(ClosingLineEnd(text, eol));
    result.append(keyLine);
    result.append(text.substr(anchor.next));
    return result;
  }

  result.append(text);
  if (!text.empty() && text.back() != '\n') result.append(ClosingLineEnd(text, eol));
  result.append("[").append(section).append("]").append(eol);
  result.append(keyLine);
  return result;
}

std::string ProfileWriteInteger(std::string_view text, std::string_view section,
                                std::string_view key, std::int32_t value) {
  return ProfileWriteString(text, section, key, std::to_string(value));
}

}  // namespace daradazev
