// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace daradazev {

// Help commands understood by the help viewer (and the application object's
// HelpCommand, which hands them on).
inline constexpr unsigned HELP_CONTEXT = 1;
inline constexpr unsigned HELP_QUIT = 2;
inline constexpr unsigned HELP_CONTENTS = 3;
inline constexpr unsigned HELP_CONTEXTPOPUP = 8;
inline constexpr unsigned HELP_FINDER = 11;

}  // namespace daradazev
