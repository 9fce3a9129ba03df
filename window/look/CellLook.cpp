/*
 * Decides how grid cells and page tabs look, without painting anything itself. For a coin cell the
 * texts of the count and its reference become numbers, their difference picks a fill kind, and
 * FillColour later turns that kind into a colour. The functions keep no state, so they can be
 * called in any order.
 */
#include "window/look/CellLook.h"


#include "core/link/NumberText.h"
#include "window/look/Colours.h"
#include "window/look/GridColumns.h"

namespace rivo {

CellLook PlainCellLook(bool fixed, const QString& text) {
  return CellLook{fixed ? CellFill::Fixed : CellFill::Window, text, fixed};
}

CellLook CoinCellLook(int column, bool fixed, const QString& cellText, const QString& currentText,
                      const QString& referenceText) {
  // Headings leave before any arithmetic, since their texts are not counts.
  if (fixed) return PlainCellLook(true, cellText);

  // 64 bits: the difference of two 32-bit counts always fits.
  const std::int64_t difference =
      std::int64_t{CellNumber(currentText)} - std::int64_t{CellNumber(referenceText)};
  CellLook look;
  // With count "12" and reference "15" the difference is -3: columns 2 to 4 become Shortage,
  // column 4 reads "-3" and the others keep their text. Column 1 stays in the window colour.
  if (column == coin_grid::kMaximumColumn || difference == 0) {
    look.fill = CellFill::Window;
  } else {
    look.fill = difference > 0 ? CellFill::Surplus : CellFill::Shortage;
  }
  look.text = column == coin_grid::kDifferenceColumn ? SignedDifferenceText(difference) : cellText;
  look.centred = false;
  return look;
}

std::int32_t CellNumber(QStringView text) {
  // An unreadable text counts as 0, so an empty count against a reference of 5 is shaded as a
  // shortage of 5.
  return ParseDecimalInteger(text.toLatin1().toStdString()).value_or(0);
}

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
    // A high surrogate at the very end counts as one unit, so mid() never runs past the caption.
    const qsizetype length = caption[i].isHighSurrogate() && i + 1 < caption.size() ? 2 : 1;
    characters.append(caption.mid(i, length));
    i += length;
  }
  return characters;
}

// A span from 0 to 25 with height 12 gives 13 / 2 = 6.
int VerticalCaptionLeft(int left, int right, int textHeight) { return left + (right - left - textHeight) / 2; }

}  // namespace rivo
