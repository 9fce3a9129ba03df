#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace rivo {

// The two Japanese Gothic faces the window names: fixed-pitch and proportional.
inline const QString kGothicFace = QStringLiteral("ＭＳ ゴシック");
inline const QString kProportionalGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

// The faces that stand in for `face` where it is not installed: the IPA face
// of the same pitch first, then the other pitch, then any other Japanese
// family of `japaneseFamilies`.
[[nodiscard]] QStringList FontSubstitutes(const QString& face, const QStringList& japaneseFamilies);

// The first of `candidates` that the system has: one that `installedFamilies`
// holds, compared without regard to case (Qt keeps stand-ins in lower case)
// and spelt as installed, or else one that `isAlias` finds to be another name
// of an installed family, kept as it is. The first candidate when none is.
[[nodiscard]] QString FirstInstalledFamily(const QStringList& candidates, const QStringList& installedFamilies,
                                           const std::function<bool(const QString&)>& isAlias);

// `font` naming a single family: the first of its families, each followed by
// its stand-ins, that the system has. Needs the application object.
[[nodiscard]] QFont WithInstalledFamily(QFont font);

// Registers the stand-ins of both faces with Qt and notes which of each face
// and its stand-ins is installed. Needs the application object; later calls
// do nothing.
void InstallJapaneseFonts();

// A font `pixelSize` pixels high of `face`, or of its installed stand-in once
// InstallJapaneseFonts has run.
[[nodiscard]] QFont PixelFont(const QString& face, int pixelSize, bool bold = false);

}  // namespace rivo
