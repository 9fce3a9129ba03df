#include "window/widgets/ValueEntry.h"

#include "window/widgets/ValueEntryDialog.h"

namespace rivo {

std::optional<QString> AskValue(ValueEntryDialog& dialog, const QString& label, const QString& hint,
                                const QString& current) {
  // The dialog keeps the last caller's texts, so all three are set every time.
  dialog.SetSubject(label);
  dialog.SetRangeHint(hint);
  dialog.SetCurrentValue(current);
  if (dialog.ShowModal() != kDialogOk) return std::nullopt;
  return dialog.TypedText();
}

}  // namespace rivo
