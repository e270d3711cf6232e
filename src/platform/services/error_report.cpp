// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/error_report.h"

namespace daradazev {

void ReportUnknownError() {
  ShowErrorBox(QStringLiteral("An unexpected error occurred"));
}

}  // namespace daradazev
