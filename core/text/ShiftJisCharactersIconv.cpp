// Linux: Qt's Shift-JIS decoder, which Qt takes from ICU.
#include <QByteArrayView>
#include <QStringDecoder>

#include "window/look/ShiftJisCharacters.h"
#include "window/look/ShiftJisCodes.h"

namespace rivo {

// The decoder substitutes U+001A for bytes it cannot decode, which would pass
// for a real control character; only whole characters reach it, so what it
// cannot name is a pair, for which it gives U+FFFD. Without a Shift-JIS
// decoder (a Qt built without ICU) each character shows as U+FFFD.
QString DecodeShiftJisCharacters(std::string_view run) {
  QStringDecoder decoder("Shift-JIS");
  if (decoder.isValid()) return decoder.decode(QByteArrayView(run.data(), static_cast<qsizetype>(run.size())));
  QString text;
  for (std::size_t at = 0; at < run.size(); at += ShiftJisCharacterLength(run, at)) {
    text += QChar(QChar::ReplacementCharacter);
  }
  return text;
}

}  // namespace rivo
