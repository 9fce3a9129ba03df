/*
 * Loads Qt's Japanese translation file and hands it to the application object, or reports on
 * standard error where it was looked for.
 */
#include "window/look/StandardTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace rivo {

namespace {

const QString kQtJapanese = QStringLiteral("qtbase_ja");

}  // namespace

QString QtTranslationsDirectory() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString MissingStandardTextsMessage(const QString& directory) {
  // One arg() call fills all three places in a single pass, so a "%2" within a directory name is
  // left as it is.
  return QStringLiteral("%1: Qt's Japanese texts (%2.qm) are not in %3; message boxes show English buttons.\n"
                        "On Debian they come with the package qt6-translations-l10n.\n")
      .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), kQtJapanese,
           QDir::toNativeSeparators(directory));
}

bool InstallJapaneseStandardTexts(const QString& directory) {
  auto translator = std::make_unique<QTranslator>();
  // The translator is installed only once loaded; if either step fails, the unique_ptr still owns
  // it and frees it on return.
  if (!translator->load(kQtJapanese, directory) || !QCoreApplication::installTranslator(translator.get())) {
    std::fputs(MissingStandardTextsMessage(directory).toLocal8Bit().constData(), stderr);
    return false;
  }
  // Kept for the program's life by the application object.
  translator.release()->setParent(QCoreApplication::instance());
  return true;
}

}  // namespace rivo
