#include "operations/Exchange.h"
#include "operations/PriceRules.h"
#include "operations/TypedNumber.h"
#include "operations/ValueEntry.h"
#include "ui/GridColumns.h"
#include "ui/MessageBox.h"
#include "ui/StringGrid.h"

#include <QComboBox>

namespace rivo {

namespace {

using sales_grid::kPriceColumn;

}  // namespace

// A price goes to the unit at once, wrapped in host-control mode.
void MainForm::SalesGridSelectCell(int col, int row) {
  if (ConBtnTag == 0 || col != kPriceColumn || row < 1 || row > kColumnCount || DataSetDialog_ == nullptr) return;
  const int column = row;
  const auto typed = AskValue(*DataSetDialog_, PriceLabel(column), PriceHint(), SalesGrid->Cell(kPriceColumn, row));
  if (!typed) return;

  std::int32_t& price = DeviceState.columnPrice()[static_cast<std::size_t>(column - 1)];
  const std::optional<std::int32_t> typedPrice = ParseTypedNumber(typed->toStdString());
  const PriceVerdict verdict = CheckPrice(typedPrice, PriceUnitFromOption(Opt3Sel->currentIndex()));
  if (verdict == PriceVerdict::Accepted) {
    price = *typedPrice;
    SalesGrid->SetCell(kPriceColumn, row, QString::number(price));
  } else {
    ShowError(this, PriceRefusalText(verdict));
  }

  // After a refusal the unit gets the price it already had.
  SendCommand(*this, cmd::EnterHostControl());
  SendCommand(*this, cmd::SetPrice(column, price));
  LeaveHostControlUnlessManual(*this);
}

}  // namespace rivo
