#pragma once

#include <QValidator>

namespace daradazev {

// Turns the letters a to z into capitals as they are typed or pasted; every
// other character passes unchanged, and nothing is ever refused.
class CapitalsValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace daradazev
