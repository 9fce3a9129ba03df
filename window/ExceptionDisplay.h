#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace rivo {

// The standard display of an exception: a modal box with the application's
// title, the message and an OK button.
void ShowException(const QString& message);

// Runs `deliver`; an exception that escapes it is shown by ShowException
// (anything thrown that is not a std::exception with an empty message) and
// counts as an event not handled.
[[nodiscard]] bool DeliverShowingExceptions(const std::function<bool()>& deliver);

// The application object. An exception that escapes an event handler is shown
// and the message loop goes on, as the platform's own loop does.
class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace rivo
