/*
 * Builds the sales page and copies the unit's state into its controls. DeviceState values flow one
 * way into the price and counter grid, the totals grid and the option lists. There are two display
 * paths: one writes prices, counters and all totals, the other only what changes between full
 * reads. Choosing a grid cell leads to EditPrice and the button to SendSalesOptions, which take
 * the operator's input from the same controls.
 */
#include "window/sales/SalesPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/device/DeviceState.h"
#include "core/device/OptionEntry.h"
#include "core/device/SalesOptions.h"
#include "core/link/NumberText.h"
#include "window/look/Colours.h"
#include "window/look/GridColumns.h"
#include "window/widgets/CellPainting.h"
#include "window/widgets/Controls.h"
#include "window/widgets/StringGrid.h"
#include "window/widgets/TotalsGrid.h"

namespace rivo {

namespace {

using sales_grid::kCounterColumn;
using sales_grid::kPriceColumn;
using totals_grid::kChangeMatchRow;
using totals_grid::kTotalRefundsRow;
using totals_grid::kTotalSalesRow;

[[nodiscard]] QString Decimal(std::int32_t value) { return QString::number(value); }
[[nodiscard]] QString FourDigits(std::int32_t value) { return QString::fromStdString(FourDigitForm(value)); }

// The two value columns share the width left beside the captions; the halving drops an odd pixel,
// so 201 would give 100 each.
void CaptionGrid(StringGrid* grid) {
  const int width = WidthBesideColumn(grid, 0) / 2;
  grid->SetColWidth(1, width);
  grid->SetColWidth(2, width);
  SetRowCaptions(grid, 0, {QStringLiteral("設定価格(円)"), QStringLiteral("販売カウンタ値")}, 1);
  SetColumnCaptions(grid, 0,
                    {QStringLiteral("コラム１"), QStringLiteral("コラム２"), QStringLiteral("コラム３"),
                     QStringLiteral("コラム４")},
                    1);
}

// A sales column is a grid row here: column 3 goes to row 3, below the headings, but is element 2
// of the state's array.
void WriteCounters(StringGrid& grid, const DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    grid.SetCell(kCounterColumn, column, FourDigits(state.salesCounter()[column - 1]));
  }
}

// Leaves the change-matching row untouched, so that both display paths can use it; the full one
// writes that row itself.
void WriteTotals(StringGrid& totalsGrid, const DeviceState& state) {
  totalsGrid.SetCell(kValueColumn, kTotalSalesRow, Decimal(state.totalSales()));
  totalsGrid.SetCell(kValueColumn, kTotalRefundsRow, Decimal(state.totalRefunds()));
}

// The number of entries goes along with the unit's value, so one function serves the list of
// eleven entries and the lists of two.
void SelectOption(QComboBox& box, std::int32_t salesOption) {
  box.setCurrentIndex(OptionEntryFor(salesOption, box.count()));
}

}  // namespace

SalesPage::SalesPage(UnitSession& session, QWidget* pages) : QWidget(pages), session_(session) {
  // Column 0 and row 0 hold captions, which leaves columns 1 and 2 for price and counter and rows
  // 1 to 4 for the sales columns.
  grid_ = MakeGrid(this, 3, 5, 1, 1, 200, 8, 4, 577, 106);

  optionsBox_ = Place(new QGroupBox(QStringLiteral("販売オプション"), this), 8, 116, 577, 101);
  QGroupBox* box = optionsBox_;
  repeatSalesLabel_ = MakeLabel(box, QStringLiteral("連続販売"), 32, 28, 56, 13);
  // Entry 0 is no limit and entry n allows n sales, so index 3 is "3回まで". SendSalesOptions sends
  // the index itself, so the order of the entries carries meaning.
  repeatSalesBox_ = MakeList(box,
                             {QStringLiteral("無制限に"), QStringLiteral("1回まで"), QStringLiteral("2回まで"),
                              QStringLiteral("3回まで"), QStringLiteral("4回まで"), QStringLiteral("5回まで"),
                              QStringLiteral("6回まで"), QStringLiteral("7回まで"), QStringLiteral("8回まで"),
                              QStringLiteral("9回まで"), QStringLiteral("10回まで")},
                             96, 25, 81, 21);
  repeatSalesAllowedLabel_ = MakeLabel(box, QStringLiteral("許容"), 184, 28, 28, 13);
  priceStepLabel_ = MakeLabel(box, QStringLiteral("販売価格の設定単位を"), 32, 52, 140, 13);
  // EditPrice also reads this list's index, to choose the unit a typed price is checked against,
  // so a new choice counts there even before it is sent.
  priceStepBox_ = MakeList(box,
                           {QStringLiteral("10円単位とする通常動作"),
                            QStringLiteral("100円単位とし、10円つり銭切れ表示は省略")},
                           176, 49, 305, 21);
  buzzerLabel_ =
      MakeLabel(box, QStringLiteral("エラー・警告時／基板操作時／つり銭合わせ時のブザー音"), 32, 76, 364, 13);
  buzzerBox_ = MakeList(box, {QStringLiteral("あり"), QStringLiteral("なし")}, 408, 70, 73, 21);
  sendOptionsButton_ = MakeButton(box, QStringLiteral("確定・送信"), 470, 8, 105, 25);

  // The options show no item until the first full read selects them.
  for (QComboBox* option : {repeatSalesBox_, buzzerBox_, priceStepBox_}) {
    // A QComboBox moves to its first entry when it is filled, so the selection is cleared after
    // the lists are made.
    option->setCurrentIndex(-1);
    option->setEnabled(false);
  }
  // SendSalesOptions copies each list's index as it stands, and with nothing selected that would
  // be -1.
  sendOptionsButton_->setEnabled(false);

  totalsGrid_ = MakeTotalsGrid(this);

  FillBackground(this, kSalesPageColour);
  FillGroupBox(optionsBox_, kSalesPageColour);
  CaptionGrid(grid_);
  DrawPlainCells(*grid_, kSalesFixedColour);

  connect(sendOptionsButton_, &QPushButton::clicked, this, &SalesPage::SendSalesOptions);
  // EditPrice is called for whichever cell is chosen and itself turns away those outside the price
  // column and rows 1 to 4.
  connect(grid_, &StringGrid::SelectCell, this, &SalesPage::EditPrice);
}

void SalesPage::ShowPricesCountersAndTotals(const DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    grid_->SetCell(kPriceColumn, column, Decimal(state.columnPrice()[column - 1]));
  }
  WriteCounters(*grid_, state);
  grid_->Repaint();
  WriteTotals(*totalsGrid_, state);
  totalsGrid_->SetCell(kValueColumn, kChangeMatchRow, FourDigits(state.changeMatchCount()));
  totalsGrid_->Repaint();
}

// Options are numbered from 1; OptionIndex gives the place of each in the state's array, the same
// mapping SendSalesOptions uses for its batch.
void SalesPage::SelectOptions(const DeviceState& state) {
  for (int option = 1; option <= kOptionCount; ++option) {
    SelectOption(*OptionBox(option), state.salesOption()[OptionIndex(option)]);
  }
}

// Callers loop from 1 to kOptionCount and dereference the result unchecked, so each number in that
// range needs a case here.
QComboBox* SalesPage::OptionBox(int option) const {
  switch (option) {
    case kConsecutiveSalesOption: return repeatSalesBox_;
    case kBuzzerOption: return buzzerBox_;
    case kPriceUnitOption: return priceStepBox_;
    default: return nullptr;
  }
}

// The change-matching counter changes only with a change matching, after
// which the full read runs: the refresh leaves it alone.
void SalesPage::ShowCountersAndTotals(const DeviceState& state) {
  WriteCounters(*grid_, state);
  grid_->Repaint();
  WriteTotals(*totalsGrid_, state);
  totalsGrid_->Repaint();
}

// Not the order on the page: the price unit list comes before the repeat list above it, and the
// send button before the buzzer list.
std::vector<QWidget*> SalesPage::FocusOrder() const { return {grid_, priceStepBox_, repeatSalesBox_, sendOptionsButton_, buzzerBox_, totalsGrid_}; }

}  // namespace rivo
