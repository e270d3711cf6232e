// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace daradazev {

// Reads one environment variable: empty when it is not set.
using LanguageEnvironment = std::function<QString(const char* name)>;

// The languages the user asked to read messages in, best first, the way
// gettext reads the environment: the locale for messages is LC_ALL, else
// LC_MESSAGES, else LANG; LANGUAGE (a list separated by colons) comes
// before it, but only when that locale is set and is not C or POSIX. Each
// entry loses its codeset and modifier ("de_DE.UTF-8@euro" is "de_DE") and
// is followed by its bare language when it names a country ("de_DE", "de").
// "C" and "POSIX" stand for the program's own language and come out as
// "en".
QStringList MessageLanguages(const LanguageEnvironment& environment);
QStringList MessageLanguages();  // from this process's environment

// The first of `languages` that `available` accepts, or an empty string
// when English (the language the program is written in) comes first or
// none is available.
QString FirstAvailableLanguage(const QStringList& languages,
                               const std::function<bool(const QString&)>& available);

// The language decision, one for the whole program: the interface, the help
// file, the support page and the puzzle pack each come in the first of the
// player's languages (MessageLanguages) that `available` accepts; empty for
// English, as FirstAvailableLanguage says.
QString PlayerLanguage(const std::function<bool(const QString&)>& available,
                       const LanguageEnvironment& environment);
QString PlayerLanguage(const std::function<bool(const QString&)>& available);  // this process's

// `path` in the user's language: the file of the same name in a folder
// named for the language beside it ("/usr/share/x/de/help.txt" for
// "/usr/share/x/help.txt"), when one exists for the first language
// MessageLanguages() lists before English; otherwise `path` itself.
QString LocalizedFilePath(const QString& path, const QStringList& languages);
QString LocalizedFilePath(const QString& path);

}  // namespace daradazev
