#include "window/handlers/ValueEntry.h"

#include <QLabel>
#include <QLineEdit>

#include "window/widgets/DataSetDialog.h"

namespace rivo {

std::optional<QString> AskValue(DataSetDialog& dialog, const QString& label, const QString& hint,
                                const QString& current) {
  // The dialog keeps the last caller's texts, so all three are set every time.
  dialog.subjectLabel_->setText(label);
  dialog.rangeHintLabel_->setText(hint);
  dialog.valueEdit_->setText(current);
  if (dialog.ShowModal() != kDialogOk) return std::nullopt;
  return dialog.valueEdit_->text();
}

}  // namespace rivo
