// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace daradazev {

// Loads and installs the game's translation for the first of `languages`
// (see MessageLanguages) that the game has one for in `folder`
// (daradazev_<language>.qm), with Qt's own translation of its standard
// buttons (qtbase_<language>.qm from Qt's translations folder). English,
// or a list that reaches English first, installs nothing: the texts in the
// program are the English ones. Returns the language installed, or an
// empty string. Needs the application object; call it before any window
// is made.
QString InstallTranslations(const QString& folder, const QStringList& languages);

// `source` in the player's language, as local text, for the few messages
// written before the application object exists (or when it could not be
// made): read straight from the game's translation file.
std::string EarlyTranslation(const char* context, const char* source);

// The folder the game's translations are read from: translations/ in the
// game's data folder.
QString TranslationsFolder();

}  // namespace daradazev
