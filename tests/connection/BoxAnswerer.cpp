/*
 * Answers message boxes during Qt tests: every 10 ms a timer looks for a visible modal box,
 * records it and closes it. The timer also fires inside a box's own event loop, so a blocking
 * exec() returns.
 */
#include "tests/connection/BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <chrono>

namespace rivo::test {
namespace {

inline constexpr std::chrono::milliseconds k10ms{10};

}  // namespace

BoxAnswerer::BoxAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Look);
  timer_.start(k10ms);
}

void BoxAnswerer::Look() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  const QList<QAbstractButton*> buttons = box->buttons();
  seen_.push_back({box->windowTitle(), box->text(), box->icon(),
                   buttons.size() == 1 && box->standardButton(buttons.front()) == QMessageBox::Ok});
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    // Closes a box without an OK button too, which would otherwise block the test.
    box->reject();
  }
}

}  // namespace rivo::test
