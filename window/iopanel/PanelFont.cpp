#include "window/iopanel/PanelFont.h"

#include <QStringList>

namespace rivo {

QFont PanelFont() {
  QFont font;
  // The first face that the system has wins; each one carries kana and kanji.
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("MS PGothic"), QStringLiteral("Meiryo UI")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kPanelFontPixels);
  return font;
}

}  // namespace rivo
