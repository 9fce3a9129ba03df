#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rivo {

// Results of DataSetDialog::ShowModal.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The value entry dialog: the caller writes what is edited into
// subjectLabel_, the admissible range into rangeHintLabel_ and the current
// value into valueEdit_, shows the dialog and, on OK, reads valueEdit_ back.
// It keeps its texts between showings.
class DataSetDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DataSetDialog(QWidget* parent = nullptr);

  QPushButton* okButton_ = nullptr;      // OK, pressed by Enter
  QPushButton* cancelButton_ = nullptr;  // キャンセル, pressed by Escape
  QLineEdit* valueEdit_ = nullptr;
  QLabel* subjectLabel_ = nullptr;
  QLabel* rangeHintLabel_ = nullptr;

  // Shows the dialog modally in the middle of the screen and returns
  // kDialogOk (OK, Enter) or kDialogCancel (キャンセル, Escape, close box).
  // Events, the poll timer's among them, go on while it is open.
  [[nodiscard]] int ShowModal();

  void accept() override;
  void reject() override;
  // Every showing opens in the middle of the screen, not over the main window.
  void setVisible(bool visible) override;
};

}  // namespace rivo
