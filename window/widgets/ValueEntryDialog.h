#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rivo {

// Results of ValueEntryDialog::ShowModal.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The value entry dialog: the caller gives what is edited, the admissible
// range and the current value, shows the dialog and, on OK, reads the text
// typed. It keeps its texts between showings. Tests reach its parts through
// ValueEntryDialog::TestView (ValueEntryDialogTestView.h).
class ValueEntryDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ValueEntryDialog(QWidget* parent = nullptr);

  // What is edited, e.g. 「コラム1 設定価格」, in large type at the top.
  void SetSubject(const QString& subject);
  // The admissible range, e.g. 「[ 0 ～ 6990 ]」, in small type under it.
  void SetRangeHint(const QString& hint);
  // The value in the edit box as the dialog opens.
  void SetCurrentValue(const QString& value);
  // The edit box's text, as typed.
  [[nodiscard]] QString TypedText() const;

  // Shows the dialog modally in the middle of the screen and returns
  // kDialogOk (OK, Enter) or kDialogCancel (キャンセル, Escape, close box).
  // Events, the poll timer's among them, go on while it is open.
  [[nodiscard]] int ShowModal();

  void accept() override;
  void reject() override;
  // Every showing opens in the middle of the screen, not over the main window.
  void setVisible(bool visible) override;

  class TestView;

 private:
  QPushButton* okButton_ = nullptr;      // OK, pressed by Enter
  QPushButton* cancelButton_ = nullptr;  // キャンセル, pressed by Escape
  QLineEdit* valueEdit_ = nullptr;
  QLabel* subjectLabel_ = nullptr;
  QLabel* rangeHintLabel_ = nullptr;
};

}  // namespace rivo
