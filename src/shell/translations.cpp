// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "build_settings.h"
#include "platform/language/ui_language.h"

namespace daradazev {
namespace {

// For example, folder "/d/translations" and language "de" give "/d/translations/daradazev_de.qm".
QString GameTranslationFile(const QString& folder, const QString& language) {
  return folder + QStringLiteral("/daradazev_") + language + QStringLiteral(".qm");
}

}  // namespace

QString TranslationsFolder() {
  return QString::fromUtf8(build::DataDir) + QStringLiteral("/translations");
}

// A candidate language counts only if its game file exists on disk. The QTranslator here is local
// and never installed, so no application object is needed.
std::string EarlyTranslation(const char* context, const char* source) {
  const QString folder = TranslationsFolder();
  const QString language = PlayerLanguage([&folder](const QString& candidate) {
    return QFileInfo(GameTranslationFile(folder, candidate)).isFile();
  });
  QTranslator translator;
  // The result falls back to `source` in three cases: no language has a file, the file fails to
  // load, or the text has no translation in it.
  if (language.isEmpty() || !translator.load(GameTranslationFile(folder, language))) return source;
  const QString translated = translator.translate(context, source);
  return translated.isEmpty() ? std::string(source) : translated.toLocal8Bit().toStdString();
}

QString InstallTranslations(const QString& folder, const QStringList& languages) {
  const QString language = FirstAvailableLanguage(languages, [&folder](const QString& candidate) {
    return QFileInfo(GameTranslationFile(folder, candidate)).isFile();
  });
  if (language.isEmpty()) return {};

  // Parented to qApp, the translator lives as long as the application; the same holds for Qt's
  // translator below.
  auto* game = new QTranslator(qApp);
  if (!game->load(GameTranslationFile(folder, language))) {
    // A damaged file leaves the game in English rather than half translated.
    delete game;
    return {};
  }
  // Qt's buttons (Yes, No, OK) and its own messages; without Qt's
  // translations installed they stay English.
  auto* qt = new QTranslator(qApp);
  // Qt's own file is optional: if it is missing or fails to load, Qt's buttons stay in English and
  // the game's translation is still installed.
  if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  // Qt searches the most recently installed translator first, so for a context found in both
  // files, the game's text wins over Qt's.
  QCoreApplication::installTranslator(game);
  return language;
}

}  // namespace daradazev
