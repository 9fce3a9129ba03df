/*
 * Plays the operator for modal windows. A timer calls Look, which records a newly shown window
 * through Describe, waits out the answer's hold time and then passes the answer to Give, or closes
 * the window through Dismiss if no answers are left. This works while the code under test is
 * blocked in a dialog, because the dialog's own event loop keeps the timer running.
 */
#include "tests/operations/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "operations/DataSetDialog.h"

namespace rivo::test {

namespace {

constexpr std::chrono::milliseconds k5ms{5};

}  // namespace

ModalAnswerer::ModalAnswerer(std::vector<rivo::test::Answer> answers) : answers_(std::move(answers)) {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Look);
  timer_.start(k5ms);
}

std::vector<SeenWindow> ModalAnswerer::Unexpected() const {
  std::vector<SeenWindow> unexpected;
  for (const SeenWindow& window : seen_) {
    if (window.unexpected) unexpected.push_back(window);
  }
  return unexpected;
}

void ModalAnswerer::Look() {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || !window->isVisible()) return;
  if (window != current_) {
    // A new showing (the dialog object is reused, but it hides between uses).
    current_ = window;
    // The hold time counts from the tick that first found the window, not from the moment it
    // opened.
    currentSince_ = std::chrono::steady_clock::now();
    // Described before any answer is given, so the edit text is what the dialog offered and not
    // what the test types.
    seen_.push_back(Describe(window));
    seen_.back().recordWhenSeen = mark_ ? mark_() : 0;
  }
  if (next_ >= answers_.size()) {
    seen_.back().unexpected = true;
    seen_.back().recordWhenAnswered = mark_ ? mark_() : 0;
    current_ = nullptr;
    Dismiss(window);
    return;
  }
  // Returning keeps current_ set, so the next tick goes on with the same showing and doesn't
  // record it twice.
  if (std::chrono::steady_clock::now() - currentSince_ < answers_[next_].hold) return;
  seen_.back().recordWhenAnswered = mark_ ? mark_() : 0;
  // Cleared before the click, because the click may open another modal window whose event loop
  // calls Look again before Give returns. For the same reason next_ has already moved on when Give
  // starts. A window still open after its answer counts as a new showing and takes the next one.
  current_ = nullptr;
  Give(window, answers_[next_++]);
}

SeenWindow ModalAnswerer::Describe(QWidget* window) const {
  SeenWindow seen;
  if (auto* dialog = dynamic_cast<DataSetDialog*>(window)) {
    seen.isDialog = true;
    seen.title = dialog->windowTitle();
    seen.label = dialog->Label->text();
    seen.hint = dialog->SubLabel->text();
    seen.edit = dialog->Edit->text();
  } else if (auto* box = dynamic_cast<QMessageBox*>(window)) {
    seen.title = box->windowTitle();
    seen.text = box->text();
  } else {
    seen.title = window->windowTitle();
  }
  return seen;
}

void ModalAnswerer::Give(QWidget* window, const rivo::test::Answer& answer) {
  const bool ok = answer.button == Answer::Button::Ok;
  if (auto* dialog = dynamic_cast<DataSetDialog*>(window)) {
    // The text must be in place before the click, which may end the dialog. Without typed, the
    // offered text stays.
    if (answer.typed) dialog->Edit->setText(*answer.typed);
    (ok ? dialog->Button1 : dialog->Button2)->click();
  } else if (auto* box = dynamic_cast<QMessageBox*>(window)) {
    // button() returns null when the box lacks that standard button.
    QAbstractButton* button = box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
    if (button != nullptr) {
      button->click();
    } else {
      // A box without the button asked for: the test's answers are wrong.
      seen_.back().unexpected = true;
      Dismiss(window);
    }
  } else {
    seen_.back().unexpected = true;
    Dismiss(window);
  }
}

void ModalAnswerer::Dismiss(QWidget* window) {
  // reject() ends a dialog with the cancel result; other widgets have no such result and are just
  // closed.
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  } else {
    window->close();
  }
}

}  // namespace rivo::test
