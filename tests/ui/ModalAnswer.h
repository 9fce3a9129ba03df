#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace rivo::test {

// Once a modal window is open, hands it to `answer` from the event loop, as an
// operator would act on it; the timer gives up after a few seconds so that a
// test whose window never opens does not keep it waiting.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  using namespace std::chrono_literals;
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++*tries < 500) return;
    timer->stop();
    timer->deleteLater();
    if (modal != nullptr) answer(modal);
  });
  timer->start(10ms);
}

}  // namespace rivo::test
