// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "platform/controls/message_boxes.h"

namespace daradazev {

// For errors that are not std::exception: there is no text to show.
void ReportUnknownError();

// The boundary of an event handler: an error that escapes `handler` is
// shown in the error box, and the program goes on in the state the error
// left (nothing is undone).
template <typename Handler>
void ReportErrors(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorBox(error);
  } catch (...) {
    ReportUnknownError();
  }
}

}  // namespace daradazev
