// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string_view>

namespace daradazev::pack {

// A decoded entry made fit for one line of a terminal: printable ASCII as it
// is, every other byte (and the backslash) as \xhh, so garbage can neither
// break the one-entry-a-line form nor send control codes to the terminal.
void WriteEscaped(std::ostream& out, std::string_view text);

// "number<TAB>hex bytes", lowercase hex, nothing after the tab when empty.
void WriteDumpLine(std::ostream& out, int number, std::string_view bytes);

}  // namespace daradazev::pack
