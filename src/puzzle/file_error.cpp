// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/file_error.h"

namespace daradazev {
namespace {

// Only the first "%1" is replaced. A text without one comes back whole and drops the detail, so
// CannotWrite with "save.ini" reads "Unable to write to save.ini".
std::string EnglishText(FileFault fault, const std::string& detail) {
  std::string text = FileFaultText(fault);
  const std::size_t mark = text.find("%1");
  if (mark != std::string::npos) text.replace(mark, 2, detail);
  return text;
}

}  // namespace

// QT_TRANSLATE_NOOP yields its English text unchanged and only marks it for translation in
// FileFaultScope. The windows translate it later.
const char* FileFaultText(FileFault fault) {
  switch (fault) {
    case FileFault::NotFound: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "File not found");
    case FileFault::InvalidName: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Invalid filename");
    case FileFault::TooManyOpen: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Too many open files");
    case FileFault::AccessDenied: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "File access denied");
    case FileFault::SystemError: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "I/O error %1");
    case FileFault::CannotWrite: return QT_TRANSLATE_NOOP("daradazev::ErrorTexts", "Unable to write to %1");
  }
  // Reached only for a value outside the named faults; it falls back on the SystemError text.
  return "I/O error %1";
}

// The English message is built once, here. The fault and the detail are kept so that the windows
// can show the translated text.
FileError::FileError(FileFault fault, const std::string& detail)
    : std::runtime_error(EnglishText(fault, detail)), fault_(fault), detail_(detail) {}

}  // namespace daradazev
