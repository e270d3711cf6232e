// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language/ui_language.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace daradazev {
namespace {

// An empty locale counts as plain. With nothing set, MessageLanguages gives only "en".
bool IsPlainLocale(const QString& locale) {
  return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
         locale.startsWith(QLatin1String("C.")) || locale.startsWith(QLatin1String("POSIX."));
}

// "de_DE.UTF-8@euro" is "de_DE"; "C.UTF-8" is "en".
QString LanguageOf(QString entry) {
  if (IsPlainLocale(entry)) return QStringLiteral("en");
  // Cuts at the first '.' or '@', whichever comes first: "sr_RS@latin" gives "sr_RS".
  const qsizetype cut = entry.indexOf(QRegularExpression(QStringLiteral("[.@]")));
  if (cut >= 0) entry.truncate(cut);
  return entry;
}

}  // namespace

// LANGUAGE="pt_BR:fr" with LANG=de_DE.UTF-8 gives pt_BR, pt, fr, de_DE, de. With LANG=C the same
// LANGUAGE is ignored and the result is "en".
QStringList MessageLanguages(const LanguageEnvironment& environment) {
  QString locale = environment("LC_ALL");
  if (locale.isEmpty()) locale = environment("LC_MESSAGES");
  if (locale.isEmpty()) locale = environment("LANG");

  QStringList entries;
  if (!IsPlainLocale(locale)) {
    for (const QString& entry : environment("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
      entries << entry;
    }
  }
  entries << locale;

  QStringList languages;
  for (const QString& entry : entries) {
    const QString language = LanguageOf(entry.trimmed());
    // An entry such as ".UTF-8" strips down to nothing and is skipped.
    if (language.isEmpty()) continue;
    if (!languages.contains(language)) languages << language;
    const qsizetype country = language.indexOf(QLatin1Char('_'));
    // country > 0 keeps an entry like "_X" from adding an empty language.
    if (country > 0 && !languages.contains(language.left(country))) languages << language.left(country);
  }
  return languages;
}

QStringList MessageLanguages() {
  return MessageLanguages([](const char* name) { return qEnvironmentVariable(name); });
}

QString FirstAvailableLanguage(const QStringList& languages,
                               const std::function<bool(const QString&)>& available) {
  for (const QString& language : languages) {
    // English ends the search even when a later language is available: "en_GB", "de" gives empty,
    // and so does "en".
    if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_"))) return {};
    if (available(language)) return language;
  }
  return {};
}

QString PlayerLanguage(const std::function<bool(const QString&)>& available,
                       const LanguageEnvironment& environment) {
  return FirstAvailableLanguage(MessageLanguages(environment), available);
}

QString PlayerLanguage(const std::function<bool(const QString&)>& available) {
  return FirstAvailableLanguage(MessageLanguages(), available);
}

QString LocalizedFilePath(const QString& path, const QStringList& languages) {
  const QFileInfo file(path);
  const QString folder = file.absolutePath();
  // A language counts only when its folder holds a regular file of the same name.
  const QString language = FirstAvailableLanguage(languages, [&](const QString& candidate) {
    return QFileInfo(folder + QLatin1Char('/') + candidate + QLatin1Char('/') + file.fileName()).isFile();
  });
  // Empty means English or no translation was found, so the original path is kept.
  if (language.isEmpty()) return path;
  return folder + QLatin1Char('/') + language + QLatin1Char('/') + file.fileName();
}

QString LocalizedFilePath(const QString& path) {
  return LocalizedFilePath(path, MessageLanguages());
}

}  // namespace daradazev
