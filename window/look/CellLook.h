#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <Qt>
#include <cstdint>
#include <optional>

namespace rivo {

// Which colour fills a grid cell.
enum class CellFill {
  Fixed,     // the grid's own fixed-cell colour
  Window,    // the system window colour
  Surplus,   // coin row with more coins than its reference count
  Shortage,  // coin row with fewer coins than its reference count
};

// How one grid cell looks: its fill, its text, and whether the text is
// centred (fixed cells) or right-aligned (values).
struct CellLook {
  CellFill fill = CellFill::Window;
  QString text;
  bool centred = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// A cell of the sales grid, the totals grids or the mirror grids: fixed cells in the grid's
// colour and centred, other cells in the window colour and right-aligned.
[[nodiscard]] CellLook PlainCellLook(bool fixed, const QString& text);

// A cell of the coin grid. Columns 2 to 4 of a tube row are shaded by the current
// count (column 3) against the reference count (column 2); column 1 never is.
// Column 4 shows the signed difference whatever the cell holds.
[[nodiscard]] CellLook CoinCellLook(int column, bool fixed, const QString& cellText, const QString& currentText,
                                    const QString& referenceText);

// A grid cell's text read as a decimal integer: optional leading blanks, an
// optional sign, digits to the end. Anything else (empty, a stray character, a
// trailing blank, a value beyond 32 bits) reads as 0. Unlike the operator's
// entries, a grid cell holds only decimal numbers.
[[nodiscard]] std::int32_t CellNumber(QStringView text);

// The coin difference as column 4 shows it: "+2", "-3", "0".
[[nodiscard]] QString SignedDifferenceText(std::int64_t difference);

// The colour that fills a cell of a grid whose fixed cells are `fixedColour`.
[[nodiscard]] QColor FillColour(CellFill fill, QRgb fixedColour, const QColor& windowColour);

// Text placement in a cell: one line, centred vertically, centred or
// right-aligned, in the full cell with no margin.
[[nodiscard]] int CellTextFlags(bool centred);

// The tabs of the page control: fill colour and the caption drawn downwards.
struct TabLook {
  QRgb colour = 0;
  QString caption;
};
[[nodiscard]] std::optional<TabLook> PageTabLook(int tabIndex);

// The caption split into its characters, one for each drawn line. A character
// outside the basic plane stays whole.
[[nodiscard]] QStringList CaptionCharacters(const QString& caption);

// Left edge of a vertical caption whose characters are `textHeight` wide,
// centred in the tab's span [left, right); truncates towards zero.
[[nodiscard]] int VerticalCaptionLeft(int left, int right, int textHeight);

}  // namespace rivo
