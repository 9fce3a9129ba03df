#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace rivo {

// The two Japanese Gothic faces the window names: fixed-pitch and proportional.
inline const QString kGothicFace = QStringLiteral("ＭＳ ゴシック");
inline const QString kProportionalGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

// The faces that stand in for `face` where it is not installed: the IPA face
// of the same pitch first, then the other pitch, then any other Japanese
// family of `japaneseFamilies`.
[[nodiscard]] QStringList FontSubstitutes(const QString& face, const QStringList& japaneseFamilies);

// Registers the stand-ins of both faces with Qt. Needs the application object;
// running it again changes nothing.
void InstallJapaneseFonts();

// A font of `face`, `pixelSize` pixels high.
[[nodiscard]] QFont PixelFont(const QString& face, int pixelSize, bool bold = false);

}  // namespace rivo
