/*
 * Works out how grid cells and page tabs look without painting anything itself. A coin cell's look
 * comes from the texts of two cells, which are parsed back into counts and subtracted; the sign of
 * the difference picks the fill, and a separate step turns that fill into a colour. The tab
 * functions supply colours, captions and the placing of a vertical caption.
 */
#include "ui/CellLook.h"

#include <limits>

#include "ui/Colours.h"
#include "ui/GridColumns.h"

namespace rivo {

CellLook PlainCellLook(bool fixed, const QString& text) {
  return CellLook{fixed ? CellFill::Fixed : CellFill::Window, text, fixed};
}

CellLook CoinCellLook(int column, bool fixed, const QString& cellText, const QString& currentText,
                      const QString& referenceText) {
  if (fixed) return PlainCellLook(true, cellText);

  // 64 bits: the difference of two 32-bit counts always fits.
  const std::int64_t difference =
      std::int64_t{CellNumber(currentText)} - std::int64_t{CellNumber(referenceText)};
  CellLook look;
  // The maximum column keeps the window colour whatever the difference is. Elsewhere, a current 45
  // against a reference 50 gives -5, a shortage, and the difference column shows "-5" in place of
  // its own text.
  if (column == coin_grid::kMaximumColumn || difference == 0) {
    look.fill = CellFill::Window;
  } else {
    look.fill = difference > 0 ? CellFill::Surplus : CellFill::Shortage;
  }
  look.text = column == coin_grid::kDifferenceColumn ? SignedDifferenceText(difference) : cellText;
  look.centred = false;
  return look;
}

// Accepts leading spaces, one optional sign and then digits up to the end. Anything else, such as
// an empty text, a lone sign or a trailing space, counts as 0.
std::int32_t CellNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i == text.size()) return 0;

  std::int64_t magnitude = 0;
  // 2147483648, one more than the largest 32-bit value, because the smallest is -2147483648.
  // Checking after each digit also keeps a long digit string from overflowing the 64-bit sum.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return 0;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > kLimit) return 0;
  }
  if (!negative && magnitude == kLimit) return 0;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Only the plus is added here: a negative number brings its own minus, and zero stays unsigned.
QString SignedDifferenceText(std::int64_t difference) {
  const QString digits = QString::number(difference);
  return difference > 0 ? QStringLiteral("+") + digits : digits;
}

QColor FillColour(CellFill fill, QRgb fixedColour, const QColor& windowColour) {
  switch (fill) {
    case CellFill::Fixed:
      return QColor(fixedColour);
    case CellFill::Surplus:
      return QColor(kSurplusColour);
    case CellFill::Shortage:
      return QColor(kShortageColour);
    case CellFill::Window:
      break;
  }
  return windowColour;
}

int CellTextFlags(bool centred) {
  return Qt::TextSingleLine | Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignRight);
}

std::optional<TabLook> PageTabLook(int tabIndex) {
  switch (tabIndex) {
    case 0:
      return TabLook{kSalesPageColour, QStringLiteral("売上管理")};
    case 1:
      return TabLook{kChangePageColour, QStringLiteral("つり銭管理")};
    case 2:
      return TabLook{kSettingsPageColour, QStringLiteral("設定・保守")};
    default:
      return std::nullopt;
  }
}

QStringList CaptionCharacters(const QString& caption) {
  QStringList characters;
  for (qsizetype i = 0; i < caption.size();) {
    // A character stored as a surrogate pair takes two units and must stay whole; a high surrogate
    // at the very end is taken alone.
    const qsizetype length = caption[i].isHighSurrogate() && i + 1 < caption.size() ? 2 : 1;
    characters.append(caption.mid(i, length));
    i += length;
  }
  return characters;
}

// From 0 to 24 with a height of 12 this gives 6; a caption larger than the space starts before
// `left`.
int VerticalCaptionLeft(int left, int right, int textHeight) { return left + (right - left - textHeight) / 2; }

}  // namespace rivo
