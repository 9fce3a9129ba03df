/*
 * Builds a small modal dialog around one text field and turns each way of closing it into a result
 * code. Both buttons go through the overridden accept and reject, where done() ends the exec()
 * started by ShowModal. What was typed stays plain text; judging it is left to the caller.
 */
#include "window/widgets/DataSetDialog.h"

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

DataSetDialog::DataSetDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  InstallJapaneseFonts();
  setWindowTitle(QStringLiteral("DataSetDialog"));
  setFixedSize(kClientSize);
  setFont(PixelFont(kProportionalGothicFace, kDialogFontPixels));

  // Created in the focus order: OK, Cancel, then the edit box.
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(28, 90, 75, 25);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Button2->setGeometry(132, 90, 75, 25);
  Edit = new QLineEdit(this);
  Edit->setGeometry(24, 56, 185, 24);
  Edit->setFont(PixelFont(kProportionalGothicFace, kLargeFontPixels));
  Label = new QLabel(QStringLiteral("Label"), this);
  Label->setGeometry(24, 8, 185, 16);
  Label->setFont(PixelFont(kProportionalGothicFace, kLargeFontPixels));
  SubLabel = new QLabel(QStringLiteral("SubLabel"), this);
  SubLabel->setGeometry(32, 32, 161, 12);

  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Edit);

  connect(Button1, &QPushButton::clicked, this, &DataSetDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &DataSetDialog::reject);
}

int DataSetDialog::ShowModal() { return exec(); }

void DataSetDialog::setVisible(bool visible) {
  // Only a change from hidden to shown moves the dialog, so a repeated call leaves it where the
  // operator dragged it.
  if (visible && !isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // A position set before the showing also keeps QDialog from centring itself over its parent.
      setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
  }
  QDialog::setVisible(visible);
}

// kDialogOk is 1, the same as QDialog::Accepted, so done() also emits accepted(). kDialogCancel is
// 2, not QDialog::Rejected (0), so a cancel emits finished() but not rejected().
void DataSetDialog::accept() { done(kDialogOk); }

// Escape and the close box end here as well as キャンセル.
void DataSetDialog::reject() { done(kDialogCancel); }

}  // namespace rivo
