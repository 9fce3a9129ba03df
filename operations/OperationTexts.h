#pragma once

#include <QString>

namespace rivo {

// The operator's message texts shared by the operations.

// A typed value that the rules refuse.
[[nodiscard]] QString ValueNotCorrectText();

// Confirmations before an operation goes ahead.
[[nodiscard]] QString WriteAndRestartQuestion();
[[nodiscard]] QString CounterClearQuestion();
[[nodiscard]] QString ChangeMatchingQuestion();

}  // namespace rivo
