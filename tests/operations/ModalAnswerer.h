#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace rivo::test {

// What the operator does with the next modal window: type into the value
// entry dialog (if `typed` is set), then press OK or Cancel, after keeping the
// window open for `hold` so that poll ticks run meanwhile.
struct Answer {
  enum class Button { Ok, Cancel };
  Button button = Button::Ok;
  std::optional<QString> typed;
  std::chrono::milliseconds hold{0};
};

[[nodiscard]] inline Answer Ok() { return {Answer::Button::Ok, std::nullopt, {}}; }
[[nodiscard]] inline Answer Cancel() { return {Answer::Button::Cancel, std::nullopt, {}}; }
[[nodiscard]] inline Answer Type(const QString& text) { return {Answer::Button::Ok, text, {}}; }
[[nodiscard]] inline Answer TypeThenCancel(const QString& text) { return {Answer::Button::Cancel, text, {}}; }

// A modal window as the operator saw it before answering.
struct SeenWindow {
  bool isDialog = false;  // the value entry dialog, else a message box
  QString title;          // message box: title
  QString text;           // message box: text
  QString label;          // dialog: Label
  QString hint;           // dialog: SubLabel
  QString edit;           // dialog: Edit as shown
  std::size_t recordWhenSeen = 0;      // the mark (see SetMark) when it was first found
  std::size_t recordWhenAnswered = 0;  // and when it was answered
  bool unexpected = false;  // no answer was left for it; it was dismissed
};

// Answers modal windows through the event loop, as an operator would: a timer
// finds QApplication::activeModalWidget() and gives it the next answer.
// Windows beyond the answers given are dismissed and marked unexpected, so a
// test never hangs on one.
class ModalAnswerer : public QObject {
  Q_OBJECT
 public:
  explicit ModalAnswerer(std::vector<Answer> answers);

  // Something to note with each window, e.g. the length of the unit's record.
  void SetMark(std::function<std::size_t()> mark) { mark_ = std::move(mark); }

  [[nodiscard]] const std::vector<SeenWindow>& Seen() const { return seen_; }
  [[nodiscard]] std::size_t AnswersLeft() const { return answers_.size() - next_; }
  [[nodiscard]] std::vector<SeenWindow> Unexpected() const;

 private:
  void Look();
  void Give(QWidget* window, const rivo::test::Answer& answer);
  void Dismiss(QWidget* window);
  [[nodiscard]] SeenWindow Describe(QWidget* window) const;

  std::vector<rivo::test::Answer> answers_;
  std::size_t next_ = 0;
  std::vector<SeenWindow> seen_;
  std::function<std::size_t()> mark_;
  QTimer timer_;
  QWidget* current_ = nullptr;  // the showing being held, if any
  std::chrono::steady_clock::time_point currentSince_{};
};

}  // namespace rivo::test
