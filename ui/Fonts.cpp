#include "ui/Fonts.h"

#include <QFontDatabase>

namespace rivo {

namespace {

const QString kIpaGothic = QStringLiteral("IPAGothic");
const QString kIpaProportionalGothic = QStringLiteral("IPAPGothic");

}  // namespace

QStringList FontSubstitutes(const QString& face, const QStringList& japaneseFamilies) {
  QStringList substitutes;
  if (face == kProportionalGothicFace) {
    substitutes << kIpaProportionalGothic << kIpaGothic;
  } else {
    substitutes << kIpaGothic << kIpaProportionalGothic;
  }
  for (const QString& family : japaneseFamilies) {
    // The list of installed families may name the IPA faces again; they keep their place at the
    // front.
    if (!substitutes.contains(family)) substitutes << family;
  }
  return substitutes;
}

void InstallJapaneseFonts() {
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  for (const QString& face : {kGothicFace, kProportionalGothicFace}) {
    // Inserting appends to the list already registered, so without this a second run would repeat
    // every family.
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, FontSubstitutes(face, japanese));
  }
}

QFont PixelFont(const QString& face, int pixelSize, bool bold) {
  QFont font(face);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace rivo
