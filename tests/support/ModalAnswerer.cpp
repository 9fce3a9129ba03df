/*
 * Answers modal windows from within the event loop that they run themselves: a repeating timer
 * looks for the active one, notes each showing once and gives it the next queued answer.
 * AnswerWhile fills the queue, runs the operation that blocks on those windows, then checks the
 * notes for unanswered windows and the queue for unused answers. While a window is being handled,
 * the last entry in the list of seen windows is its own, and the later steps write their results
 * there.
 */
#include "tests/support/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/widgets/ValueEntryDialogTestView.h"

namespace rivo::test {

namespace {

// How often the answerer looks for a modal window.
constexpr std::chrono::milliseconds kLookInterval{5};

}  // namespace

ModalAnswerer::ModalAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Look);
  timer_.start(kLookInterval);
}

std::vector<SeenWindow> ModalAnswerer::AnswerWhile(const std::function<void()>& operation,
                                                   std::vector<Answer> answers) {
  // Notes from earlier calls stay in the list, so this call's windows are those from here on.
  const std::size_t from = seen_.size();
  waiting_.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
  operation();
  const std::size_t unused = waiting_.size();
  waiting_.clear();  // left over, they must not answer a later window

  std::vector<SeenWindow> during(seen_.begin() + static_cast<std::ptrdiff_t>(from), seen_.end());
  for (const SeenWindow& window : during) {
    if (window.unanswered) {
      // Does not end the function, so each unanswered window is reported and the caller still gets
      // the list.
      ADD_FAILURE() << "a window without an answer: \"" << window.title.toStdString() << "\" "
                    << (window.isDialog ? window.label : window.text).toStdString();
    }
  }
  EXPECT_EQ(unused, 0u) << "fewer windows came up than answers were given";
  return during;
}

void ModalAnswerer::Look() {
  if (answering_) return;
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || !window->isVisible()) return;
  if (window != current_) {
    // A new showing (the dialog object is reused, but it hides between uses).
    current_ = window;
    currentSince_ = std::chrono::steady_clock::now();
    seen_.push_back(Describe(window));
    seen_.back().recordWhenSeen = Mark();
  }
  if (waiting_.empty()) {
    seen_.back().unanswered = true;
    seen_.back().recordWhenAnswered = Mark();
    current_ = nullptr;
    Acknowledge(window);
    return;
  }
  // Returning instead of sleeping lets other events run during the hold. With a hold of 50 ms, the
  // first look at least 50 ms after the window was found answers it; with 0, the look that found
  // it does.
  if (std::chrono::steady_clock::now() - currentSince_ < waiting_.front().hold) return;
  seen_.back().recordWhenAnswered = Mark();
  // The next showing may use the same object, and the pointer alone would not tell it from this
  // one.
  current_ = nullptr;
  const Answer answer = std::move(waiting_.front());
  waiting_.pop_front();
  // If the answer runs events, the timer fires again while this window is still up. As it is no
  // longer the current one, it would be noted twice and use up the next answer.
  answering_ = true;
  Give(window, answer);
  answering_ = false;
}

SeenWindow ModalAnswerer::Describe(QWidget* window) const {
  SeenWindow seen;
  seen.title = window->windowTitle();
  if (auto* dialog = dynamic_cast<ValueEntryDialog*>(window)) {
    const ValueEntryDialog::TestView parts(*dialog);
    seen.isDialog = true;
    seen.label = parts.SubjectLabel()->text();
    seen.hint = parts.RangeHintLabel()->text();
    seen.edit = parts.ValueEdit()->text();
  } else if (auto* box = dynamic_cast<QMessageBox*>(window)) {
    const QList<QAbstractButton*> buttons = box->buttons();
    seen.isMessageBox = true;
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.hasOnlyOk = buttons.size() == 1 && box->standardButton(buttons.front()) == QMessageBox::Ok;
  }
  return seen;
}

void ModalAnswerer::Give(QWidget* window, const Answer& answer) {
  if (answer.act) {
    answer.act(window);
    return;
  }
  const bool ok = answer.button == Answer::Button::Ok;
  if (auto* dialog = dynamic_cast<ValueEntryDialog*>(window)) {
    const ValueEntryDialog::TestView parts(*dialog);
    // Without typed text the edit keeps what it shows, while an empty string clears it.
    if (answer.typed) parts.ValueEdit()->setText(*answer.typed);
    (ok ? parts.OkButton() : parts.CancelButton())->click();
  } else if (auto* box = dynamic_cast<QMessageBox*>(window);
             box != nullptr && box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel) != nullptr) {
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
  } else {
    // A box without the button asked for, or a window of no known kind:
    // the test's answers are wrong.
    seen_.back().unanswered = true;
    Acknowledge(window);
  }
}

void ModalAnswerer::Acknowledge(QWidget* window) {
  auto* box = dynamic_cast<QMessageBox*>(window);
  if (box != nullptr && box->buttons().size() == 1 && box->button(QMessageBox::Ok) != nullptr) {
    box->button(QMessageBox::Ok)->click();
  } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
    // Also reached by a message box with several buttons, since that is a dialog too.
    dialog->reject();
  } else {
    window->close();
  }
}

}  // namespace rivo::test
