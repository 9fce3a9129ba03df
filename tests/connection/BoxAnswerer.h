#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace rivo::test {

// A message box as the operator saw it.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool hasOnlyOk = false;
};

// Presses OK on every message box that comes up, through the event loop as an
// operator would: a timer finds QApplication::activeModalWidget().
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer();

  [[nodiscard]] const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  void Look();

  std::vector<SeenBox> seen_;
  QTimer timer_;
};

}  // namespace rivo::test
