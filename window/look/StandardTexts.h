#pragma once

#include <QString>

namespace rivo {

// Where Qt keeps its own translations.
[[nodiscard]] QString QtTranslationsDirectory();

// What the program says on standard error when Qt's Japanese texts are not
// in `directory`.
[[nodiscard]] QString MissingStandardTextsMessage(const QString& directory);

// Qt's own Japanese texts for the standard buttons of message boxes
// (「キャンセル」 for Cancel), installed whatever the system's locale is: the
// interface is Japanese by design. Needs the application object; run before
// the window is built, once. Without the file the program goes on with
// English buttons and says so on standard error. Returns whether the texts
// are installed.
bool InstallJapaneseStandardTexts(const QString& directory = QtTranslationsDirectory());

}  // namespace rivo
