#include "windows/capitals_validator.h"

namespace daradazev {

QValidator::State CapitalsValidator::validate(QString& input, int& /*position*/) const {
  for (QChar& c : input) {
    // Only plain ASCII letters: accented letters keep their case, as the
    // answers compare byte for byte.
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
  }
  return Acceptable;
}

}  // namespace daradazev
