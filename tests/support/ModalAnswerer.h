#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace rivo::test {

// What the operator does with the next modal window: type into the value
// entry dialog (if `typed` is set), then press OK or Cancel, after keeping the
// window open for `hold` so that poll ticks run meanwhile. With `act` set, the
// operator does that to the window instead (keys, focus, looks).
struct Answer {
  enum class Button { Ok, Cancel };
  Button button = Button::Ok;
  std::optional<QString> typed;
  std::chrono::milliseconds hold{0};
  std::function<void(QWidget*)> act;
};

[[nodiscard]] inline Answer Ok() { return {Answer::Button::Ok, std::nullopt, {}, {}}; }
[[nodiscard]] inline Answer Cancel() { return {Answer::Button::Cancel, std::nullopt, {}, {}}; }
[[nodiscard]] inline Answer Type(const QString& text) { return {Answer::Button::Ok, text, {}, {}}; }
[[nodiscard]] inline Answer TypeThenCancel(const QString& text) { return {Answer::Button::Cancel, text, {}, {}}; }
[[nodiscard]] inline Answer Act(std::function<void(QWidget*)> act) {
  return {Answer::Button::Ok, std::nullopt, {}, std::move(act)};
}

// A modal window as the operator saw it before answering.
struct SeenWindow {
  bool isDialog = false;      // the value entry dialog
  bool isMessageBox = false;  // a message box
  QString title;
  QString text;   // message box: text
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;  // message box: its standard buttons
  bool hasOnlyOk = false;                // message box: one button, OK
  QString label;  // dialog: what is edited
  QString hint;   // dialog: the range hint
  QString edit;   // dialog: the edit box as shown
  std::size_t recordWhenSeen = 0;      // the mark (see SetMark) when it was first found
  std::size_t recordWhenAnswered = 0;  // and when it was answered
  // No answer was waiting for it, or the answer did not fit it: a box with
  // OK alone was acknowledged, anything else dismissed.
  bool unanswered = false;
};

// Answers modal windows through the event loop, as an operator would: a timer
// finds QApplication::activeModalWidget() and gives it the next answer waiting.
// A window with no answer waiting never keeps a test hanging: a notice (OK
// alone) is acknowledged, anything else dismissed, and it is noted unanswered.
class ModalAnswerer : public QObject {
  Q_OBJECT
 public:
  ModalAnswerer();

  // Something to note with each window, e.g. the length of the unit's record.
  void SetMark(std::function<std::size_t()> mark) { mark_ = std::move(mark); }

  // Runs `operation` with `answers` waiting for its windows in turn; fails
  // the test for a window without an answer and for an answer not used.
  // Returns the windows that came up meanwhile.
  std::vector<SeenWindow> AnswerWhile(const std::function<void()>& operation, std::vector<Answer> answers);

  // Every window seen so far, answered or not.
  [[nodiscard]] const std::vector<SeenWindow>& Seen() const { return seen_; }

 private:
  void Look();
  void Give(QWidget* window, const Answer& answer);
  void Acknowledge(QWidget* window);
  [[nodiscard]] SeenWindow Describe(QWidget* window) const;
  [[nodiscard]] std::size_t Mark() const { return mark_ ? mark_() : 0; }

  std::deque<Answer> waiting_;
  std::vector<SeenWindow> seen_;
  std::function<std::size_t()> mark_;
  QTimer timer_;
  QWidget* current_ = nullptr;  // the showing being held, if any
  std::chrono::steady_clock::time_point currentSince_{};
  bool answering_ = false;  // an answer that runs events must not be looked at again
};

}  // namespace rivo::test
