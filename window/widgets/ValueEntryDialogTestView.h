#pragma once

#include "window/widgets/ValueEntryDialog.h"

namespace rivo {

// The value entry dialog's parts, for tests: what they check and what an
// operator presses or types into. The program itself never uses it.
class ValueEntryDialog::TestView {
 public:
  explicit TestView(ValueEntryDialog& dialog) : dialog_(&dialog) {}

  [[nodiscard]] QPushButton* OkButton() const { return dialog_->okButton_; }
  [[nodiscard]] QPushButton* CancelButton() const { return dialog_->cancelButton_; }
  [[nodiscard]] QLineEdit* ValueEdit() const { return dialog_->valueEdit_; }
  [[nodiscard]] QLabel* SubjectLabel() const { return dialog_->subjectLabel_; }
  [[nodiscard]] QLabel* RangeHintLabel() const { return dialog_->rangeHintLabel_; }

 private:
  ValueEntryDialog* dialog_;
};

}  // namespace rivo
