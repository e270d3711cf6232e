// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QString>

namespace daradazev {

// The rules speak English (rules/texts.h) and know no Qt; these put what
// they say in the player's language on its way to the screen.

// One of the rules' texts (Latin-1 bytes) as shown: a text of
// rules/texts.h translated, any other text (a word, a score) as it is.
QString ShownRuleText(std::string_view text);

// An error's text as thrown by the puzzle and progress code, translated
// where it is one of the game's own (with its file name or number kept).
QString ShownErrorText(const QString& message);

// Routes every error box of the game through ShownErrorText.
void InstallErrorTexts();

}  // namespace daradazev
