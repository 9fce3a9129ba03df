#include <QComboBox>

#include "core/operations/PriceRules.h"
#include "core/operations/RecordEntries.h"
#include "core/operations/TypedNumber.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/look/GridColumns.h"
#include "window/sales/SalesPage.h"
#include "window/widgets/MessageBox.h"
#include "window/widgets/StringGrid.h"
#include "window/widgets/ValueEntry.h"

namespace rivo {

namespace {

using sales_grid::kPriceColumn;

}  // namespace

// A price goes to the unit at once, wrapped in host-control mode.
void SalesPage::EditPrice(int col, int row) {
  if (!session_.connected || col != kPriceColumn || row < 1 || row > kColumnCount || session_.valueDialog == nullptr) {
    return;
  }
  const int column = row;
  const auto typed = AskValue(*session_.valueDialog, QString::fromStdString(PriceLabel(column)),
                              QString::fromStdString(PriceHint()), grid_->Cell(kPriceColumn, row));
  if (!typed) return;

  DeviceState& state = session_.deviceState;
  const PriceVerdict verdict = EnterPrice(state, column, ParseTypedNumber(typed->toStdString()),
                                          PriceUnitFromOption(priceStepBox_->currentIndex()));
  if (verdict == PriceVerdict::Accepted) {
    grid_->SetCell(kPriceColumn, row, QString::number(state.columnPrice()[column - 1]));
  } else {
    ShowError(window(), QString::fromStdString(PriceRefusalText(verdict)));
  }
  // After a refusal the unit gets the price it already had.
  SendPrice(session_.link, state, column, session_.ManualMode());
  // The unit has not sent this price: the ledger's readings wait for the
  // next full read.
  session_.wholeReading.reset();
}

}  // namespace rivo
