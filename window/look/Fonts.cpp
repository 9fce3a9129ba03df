#include "window/look/Fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace rivo {

namespace {

const QString kIpaGothic = QStringLiteral("IPAGothic");
const QString kIpaProportionalGothic = QStringLiteral("IPAPGothic");

// Each face the window names, with the family that shows it here.
QHash<QString, QString>& InstalledFaces() {
  static QHash<QString, QString> faces;
  return faces;
}

}  // namespace

QStringList FontSubstitutes(const QString& face, const QStringList& japaneseFamilies) {
  QStringList substitutes;
  if (face == kProportionalGothicFace) {
    substitutes << kIpaProportionalGothic << kIpaGothic;
  } else {
    substitutes << kIpaGothic << kIpaProportionalGothic;
  }
  for (const QString& family : japaneseFamilies) {
    if (!substitutes.contains(family)) substitutes << family;
  }
  return substitutes;
}

QString FirstInstalledFamily(const QStringList& candidates, const QStringList& installedFamilies,
                             const std::function<bool(const QString&)>& isAlias) {
  for (const QString& candidate : candidates) {
    for (const QString& installed : installedFamilies) {
      if (installed.compare(candidate, Qt::CaseInsensitive) == 0) return installed;
    }
    if (isAlias(candidate)) return candidate;
  }
  return candidates.value(0);
}

// Qt gives a font that names several families, or a family with stand-ins,
// a list of fallback faces for every script its text uses, each list a
// fontconfig query of about a millisecond: the window's start made 21 of them.
// A font of one installed family queries its fallbacks only when a glyph is
// missing from it. The face that shows the text is the same either way.
// hasFamily() knows the platform's other names of a family ("MS Gothic" for
// "ＭＳ ゴシック" on Windows), at the cost of a query, so it is asked only
// about names that are not installed families themselves.
QFont WithInstalledFamily(QFont font) {
  QStringList candidates;
  for (const QString& family : font.families()) candidates << family << QFont::substitutes(family);
  font.setFamilies({FirstInstalledFamily(candidates, QFontDatabase::families(),
                                         [](const QString& family) { return QFontDatabase::hasFamily(family); })});
  return font;
}

void InstallJapaneseFonts() {
  // The program, the window and the dialog each ask for it; the system's
  // families do not change while the program runs, so once is enough.
  if (!InstalledFaces().isEmpty()) return;
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& face : {kGothicFace, kProportionalGothicFace}) {
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, FontSubstitutes(face, japanese));
    InstalledFaces().insert(face, WithInstalledFamily(QFont(face)).family());
  }
}

QFont PixelFont(const QString& face, int pixelSize, bool bold) {
  QFont font(InstalledFaces().value(face, face));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace rivo
