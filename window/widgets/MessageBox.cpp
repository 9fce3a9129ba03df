#include "window/widgets/MessageBox.h"

#include <QMessageBox>

namespace rivo {

namespace {

// A modal box without icon. exec() runs a nested event loop, so the poll
// timer keeps ticking while the box is open.
int ShowBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

void ShowError(QWidget* parent, const QString& text) {
  ShowBox(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

bool ConfirmInformation(QWidget* parent, const QString& text) {
  return ShowBox(parent, QStringLiteral("Information"), text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

}  // namespace rivo
