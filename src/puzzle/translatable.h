// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a text the windows show in the player's language. The game's code
// sees the text itself; Qt's translators' tool (lupdate) reads the mark,
// under the name it knows, from the one place the text is declared. Qt
// defines the name the same way, so either definition may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
