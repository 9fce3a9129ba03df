/*
 * Keeps exceptions from leaving Qt's event delivery by catching them around each notify call and
 * showing them in a modal box.
 */
#include "window/ExceptionDisplay.h"

#include <QMessageBox>
#include <exception>

namespace rivo {

void ShowException(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok);
  // Left to detect the format itself, the box could render a message containing tags as rich text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool DeliverShowingExceptions(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (const std::exception& error) {
    ShowException(QString::fromStdString(error.what()));
  } catch (...) {
    ShowException(QString());
  }
  return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  return DeliverShowingExceptions([&] { return QApplication::notify(receiver, event); });
}

}  // namespace rivo
