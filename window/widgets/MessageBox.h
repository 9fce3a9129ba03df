#pragma once

#include <QString>

class QWidget;

namespace rivo {

// Modal boxes without icon. "Error" with OK only.
void ShowError(QWidget* parent, const QString& text);
// "Information" with OK and Cancel; true only when the answer is OK.
[[nodiscard]] bool ConfirmInformation(QWidget* parent, const QString& text);

}  // namespace rivo
