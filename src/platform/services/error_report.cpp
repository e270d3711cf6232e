#include "platform/services/error_report.h"

namespace daradazev {

void ReportUnknownError() {
  ShowErrorBox(QStringLiteral("An unexpected error occurred"));
}

}  // namespace daradazev
