// The window's ledger: set up from the command line, and its one notice in
// the status line when it cannot be written.
#include "window/MainWindow.h"

namespace rivo {
namespace {

// Shown after the poll's status text, in the style of the status texts.
constexpr char kLedgerNotice[] = "売上台帳に記録できません.";
// Long enough for an operator who glances at the window to read it; the
// status line then follows the unit alone again.
constexpr std::chrono::milliseconds kLedgerNoticeShown = std::chrono::seconds(30);

}  // namespace

void MainWindow::RecordInto(ledger::StoreResult<std::unique_ptr<ledger::LedgerStore>> ledger,
                            ledger::LedgerClock clock, std::chrono::milliseconds interval) {
  if (!ledger.ok()) {
    session_.recorder = std::make_unique<ledger::UnitRecorder>(ledger.error(), std::move(clock));
  } else if (ledger.value()) {
    session_.recorder =
        std::make_unique<ledger::UnitRecorder>(std::move(ledger.value()), std::move(clock), interval);
  } else {
    session_.recorder.reset();
  }
}

QString MainWindow::StatusWithLedgerNotice(const std::string& status) {
  QString text = QString::fromStdString(status);
  if (!session_.recorder) return text;
  const ledger::UtcMilliseconds now = session_.recorder->Now().time;
  if (session_.recorder->TakeFirstFault()) ledgerNoticeUntil_ = now + kLedgerNoticeShown.count();
  if (ledgerNoticeUntil_ && now < *ledgerNoticeUntil_) text += u' ' + QString::fromUtf8(kLedgerNotice);
  return text;
}

}  // namespace rivo
