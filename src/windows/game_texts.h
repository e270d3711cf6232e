// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string_view>

#include <QString>

namespace daradazev {

// The rules speak English (rules/texts.h) and know no Qt; these put what
// they say in the player's language on its way to the screen.

// One of the rules' texts (Latin-1 bytes) as shown: a worded text of
// rules/texts.h translated, any other text (a word, a score) as it is.
QString ShownRuleText(std::string_view text);

// A failure of one of the game's files (FileError) in the player's
// language, with its file name or number kept; a null string for any
// other error, which is shown as it comes.
QString ShownErrorText(const std::exception& error);

// Routes every error box of the game through ShownErrorText.
void InstallErrorTexts();

}  // namespace daradazev
