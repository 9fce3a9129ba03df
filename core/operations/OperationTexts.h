#pragma once

#include <string>

namespace rivo {

// The operator's message texts shared by the operations.

// A typed value that the rules refuse.
[[nodiscard]] std::string ValueNotCorrectText();

// Confirmations before an operation goes ahead.
[[nodiscard]] std::string WriteAndRestartQuestion();
[[nodiscard]] std::string CounterClearQuestion();
[[nodiscard]] std::string ChangeMatchingQuestion();

}  // namespace rivo
