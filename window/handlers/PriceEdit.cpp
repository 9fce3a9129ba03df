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
void MainWindow::SalesGridSelectCell(int col, int row) {
  if (ConBtnTag == 0 || col != kPriceColumn || row < 1 || row > kColumnCount || DataSetDialog_ == nullptr) return;
  const int column = row;
  const auto typed = AskValue(*DataSetDialog_, QString::fromStdString(PriceLabel(column)),
                              QString::fromStdString(PriceHint()), SalesGrid->Cell(kPriceColumn, row));
  if (!typed) return;

  const PriceVerdict verdict = EnterPrice(DeviceState, column, ParseTypedNumber(typed->toStdString()),
                                          PriceUnitFromOption(Opt3Sel->currentIndex()));
  if (verdict == PriceVerdict::Accepted) {
    SalesGrid->SetCell(kPriceColumn, row, QString::number(DeviceState.columnPrice()[column - 1]));
  } else {
    ShowError(this, QString::fromStdString(PriceRefusalText(verdict)));
  }
  // After a refusal the unit gets the price it already had.
  WritePrice(Link, DeviceState, column, ManualMode());
}

}  // namespace rivo
