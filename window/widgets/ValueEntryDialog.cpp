/*
 * Shows a small modal form around one line edit and hands back its text unparsed. The setters
 * write straight into the child widgets, so a caller fills them before ShowModal and reads
 * TypedText after it. Both buttons end in accept or reject, whose result code ShowModal returns.
 */
#include "window/widgets/ValueEntryDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "window/look/Fonts.h"

namespace rivo {

namespace {

constexpr QSize kClientSize(232, 126);
constexpr int kDialogFontPixels = 12;
constexpr int kLargeFontPixels = 16;

}  // namespace

ValueEntryDialog::ValueEntryDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  InstallJapaneseFonts();
  setWindowTitle(QStringLiteral("DataSetDialog"));
  setFixedSize(kClientSize);
  // The buttons and the range hint inherit this font; the edit box and the subject label override
  // it with the larger one.
  setFont(PixelFont(kProportionalGothicFace, kDialogFontPixels));

  // Created in the focus order: OK, Cancel, then the edit box.
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setGeometry(28, 90, 75, 25);
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("キャンセル"), this);
  cancelButton_->setGeometry(132, 90, 75, 25);
  valueEdit_ = new QLineEdit(this);
  valueEdit_->setGeometry(24, 56, 185, 24);
  valueEdit_->setFont(PixelFont(kProportionalGothicFace, kLargeFontPixels));
  subjectLabel_ = new QLabel(QStringLiteral("Label"), this);
  subjectLabel_->setGeometry(24, 8, 185, 16);
  subjectLabel_->setFont(PixelFont(kProportionalGothicFace, kLargeFontPixels));
  rangeHintLabel_ = new QLabel(QStringLiteral("SubLabel"), this);
  rangeHintLabel_->setGeometry(32, 32, 161, 12);

  setTabOrder(okButton_, cancelButton_);
  setTabOrder(cancelButton_, valueEdit_);

  connect(okButton_, &QPushButton::clicked, this, &ValueEntryDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &ValueEntryDialog::reject);
}

void ValueEntryDialog::SetSubject(const QString& subject) { subjectLabel_->setText(subject); }

void ValueEntryDialog::SetRangeHint(const QString& hint) { rangeHintLabel_->setText(hint); }

void ValueEntryDialog::SetCurrentValue(const QString& value) { valueEdit_->setText(value); }

QString ValueEntryDialog::TypedText() const { return valueEdit_->text(); }

int ValueEntryDialog::ShowModal() { return exec(); }

void ValueEntryDialog::setVisible(bool visible) {
  // Only a change from hidden to shown centres the dialog, so a repeated show leaves it where the
  // operator dragged it. In an available area of 1920 x 1040 at (0, 0), it lands at (844, 457).
  if (visible && !isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
  }
  QDialog::setVisible(visible);
}

// done hides the dialog and makes exec return the given code. QDialog's own reject would give 0,
// not kDialogCancel.
void ValueEntryDialog::accept() { done(kDialogOk); }

// Escape and the close box end here as well as キャンセル.
void ValueEntryDialog::reject() { done(kDialogCancel); }

}  // namespace rivo
