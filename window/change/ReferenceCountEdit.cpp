#include <QPushButton>

#include "core/operations/OperationTexts.h"
#include "core/operations/RecordEntries.h"
#include "core/operations/ReferenceCountRules.h"
#include "core/operations/TypedNumber.h"
#include "window/UnitSession.h"
#include "window/change/ChangePage.h"
#include "window/look/GridColumns.h"
#include "window/widgets/MessageBox.h"
#include "window/widgets/StringGrid.h"
#include "window/widgets/ValueEntry.h"

namespace rivo {

namespace {

using coin_grid::IsTubeRow;
using coin_grid::kReferenceColumn;
using coin_grid::TubeInRow;

}  // namespace

// An edited reference count stays on the page until the coin settings are
// sent; nothing goes to the unit here. The change-matching button is enabled
// only while the unit uses automatic change matching, and only then do
// reference counts mean anything.
void ChangePage::EditReferenceCount(int col, int row) {
  if (!session_.connected || col != kReferenceColumn || !IsTubeRow(row) || !changeMatchingButton_->isEnabled() ||
      session_.valueDialog == nullptr) {
    return;
  }
  DeviceState& state = session_.deviceState;
  const int tube = TubeInRow(row);
  const auto tubeIndex = static_cast<std::size_t>(tube - 1);
  const auto typed = AskValue(*session_.valueDialog, QString::fromStdString(TubeLabel(tube)),
                              QString::fromStdString(ReferenceCountHint(tube, state.maximumCount()[tubeIndex])),
                              coinGrid_->Cell(kReferenceColumn, row));
  if (!typed) return;

  if (!EnterReferenceCount(state, tube, ParseTypedNumber(typed->toStdString()))) {
    ShowError(window(), QString::fromStdString(ValueNotCorrectText()));
    return;
  }
  coinGrid_->SetCell(kReferenceColumn, row, QString::number(state.referenceCount()[tubeIndex]));
}

}  // namespace rivo
