#include "core/operations/OperationTexts.h"
#include "core/operations/ReferenceCountRules.h"
#include "core/operations/TypedNumber.h"
#include "core/operations/UnitWrites.h"
#include "window/handlers/ValueEntry.h"
#include "window/MainWindow.h"
#include "window/look/GridColumns.h"
#include "window/widgets/MessageBox.h"
#include "window/widgets/StringGrid.h"

#include <QPushButton>

namespace rivo {

namespace {

using coin_grid::kReferenceColumn;

}  // namespace

// An edited reference count stays in the window until the coin settings are
// sent; nothing goes to the unit here. The change-matching button is enabled
// only while the unit uses automatic change matching, and only then do
// reference counts mean anything.
void MainWindow::EditReferenceCount(int col, int row) {
  if (!connected_ || col != kReferenceColumn || row < kFirstTubeRow || row > kLastTubeRow ||
      !changeMatchingButton_->isEnabled() || valueDialog_ == nullptr) {
    return;
  }
  const auto tube = static_cast<std::size_t>(row - kFirstTubeRow);
  const auto typed = AskValue(*valueDialog_, QString::fromStdString(TubeLabel(row)),
                              QString::fromStdString(ReferenceCountHint(row, deviceState_.maximumCount()[tube])),
                              coinGrid_->Cell(kReferenceColumn, row));
  if (!typed) return;

  if (!EnterReferenceCount(deviceState_, row, ParseTypedNumber(typed->toStdString()))) {
    ShowError(this, QString::fromStdString(ValueNotCorrectText()));
    return;
  }
  coinGrid_->SetCell(kReferenceColumn, row, QString::number(deviceState_.referenceCount()[tube]));
}

}  // namespace rivo
