#include "window/handlers/ValueEntry.h"

#include <QLabel>
#include <QLineEdit>

#include "window/widgets/DataSetDialog.h"

namespace rivo {

std::optional<QString> AskValue(DataSetDialog& dialog, const QString& label, const QString& hint,
                                const QString& current) {
  // The dialog keeps the last caller's texts, so all three are set every time.
  dialog.Label->setText(label);
  dialog.SubLabel->setText(hint);
  dialog.Edit->setText(current);
  if (dialog.ShowModal() != kDialogOk) return std::nullopt;
  return dialog.Edit->text();
}

}  // namespace rivo
