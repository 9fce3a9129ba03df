#include "core/operations/PriceRules.h"
#include "core/operations/TypedNumber.h"
#include "core/operations/UnitWrites.h"
#include "window/handlers/ValueEntry.h"
#include "window/look/GridColumns.h"
#include "window/MainWindow.h"
#include "window/widgets/MessageBox.h"
#include "window/widgets/StringGrid.h"

#include <QComboBox>

namespace rivo {

namespace {

using sales_grid::kPriceColumn;

}  // namespace

// A price goes to the unit at once, wrapped in host-control mode.
void MainWindow::EditPrice(int col, int row) {
  if (!connected_ || col != kPriceColumn || row < 1 || row > kColumnCount || valueDialog_ == nullptr) return;
  const int column = row;
  const auto typed = AskValue(*valueDialog_, QString::fromStdString(PriceLabel(column)),
                              QString::fromStdString(PriceHint()), salesGrid_->Cell(kPriceColumn, row));
  if (!typed) return;

  const PriceVerdict verdict = EnterPrice(deviceState_, column, ParseTypedNumber(typed->toStdString()),
                                          PriceUnitFromOption(priceStepBox_->currentIndex()));
  if (verdict == PriceVerdict::Accepted) {
    salesGrid_->SetCell(kPriceColumn, row, QString::number(deviceState_.columnPrice()[column - 1]));
  } else {
    ShowError(this, QString::fromStdString(PriceRefusalText(verdict)));
  }
  // After a refusal the unit gets the price it already had.
  WritePrice(link_, deviceState_, column, ManualMode());
}

}  // namespace rivo
