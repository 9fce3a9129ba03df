#pragma once

#include <QApplication>
#include <QString>

namespace rivo {

// The standard display of an exception: a modal box with the application's
// title, the message and an OK button.
void ShowException(const QString& message);

// The application object. An exception that escapes an event handler is shown
// by ShowException and the message loop goes on, as the platform's own loop
// does; anything thrown that is not a std::exception shows an empty message.
class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace rivo
