#pragma once

#include <QString>
#include <optional>

namespace rivo {

class ValueEntryDialog;

// Fills the value entry dialog with what is edited, the range hint and the
// current value, shows it, and gives the typed text when the operator
// confirms; nothing when the dialog was cancelled.
[[nodiscard]] std::optional<QString> AskValue(ValueEntryDialog& dialog, const QString& label, const QString& hint,
                                              const QString& current);

}  // namespace rivo
