// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/error_report.h"

#include <QCoreApplication>

namespace daradazev {

// Shows one fixed message, translated under the "daradazev::ErrorReport" context, in the error box
// that ReportErrors also uses.
void ReportUnknownError() {
  ShowErrorBox(QCoreApplication::translate("daradazev::ErrorReport", "An unexpected error occurred"));
}

}  // namespace daradazev
