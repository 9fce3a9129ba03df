#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace rivo {

struct DeviceState;
class StringGrid;
struct UnitSession;

// The change page 「つり銭管理」: the eight coin tubes with their largest
// settable, reference and current counts, the button that sends the
// reference counts, the note shown while the unit has automatic change
// matching off, the totals again and the change-matching button. Selecting a
// reference count while connected asks for a new one and keeps it on the
// page until it is sent.
class ChangePage : public QWidget {
  Q_OBJECT
 public:
  // Made inside `pages`, whose font its controls take: the group boxes'
  // style sheets fix the font they find.
  ChangePage(UnitSession& session, QWidget* pages);

  // After a full read: the coin grid and the note, as the unit's automatic
  // change matching is off or on (the grid then blank), and the totals as
  // the sales page shows them.
  void ShowTubes(const DeviceState& state, const StringGrid& salesTotals);
  // After a counter refresh: the coins held, unless automatic change
  // matching is off, and the sales and refund totals as the sales page shows
  // them.
  void ShowRefreshedTubes(const DeviceState& state, const StringGrid& salesTotals);
  // On disconnecting.
  void HideAutoChangeMatchOffNote();

  // Read by the settings page, which repeats its texts.
  [[nodiscard]] const StringGrid& CoinGrid() const { return *coinGrid_; }

  // The controls that work only while connected and the unit uses automatic
  // change matching.
  [[nodiscard]] QPushButton* SendReferenceCountsButton() const { return sendReferenceCountsButton_; }
  [[nodiscard]] QPushButton* ChangeMatchingButton() const { return changeMatchingButton_; }

  // The page's controls in their keyboard focus order, group boxes' contents
  // in their place in the page's order.
  [[nodiscard]] std::vector<QWidget*> FocusOrder() const;

 signals:
  // The reference counts were written: the unit restarts and drops the line.
  void BatchWritten();
  // Change matching has read everything again: the window shows it.
  void ReadAgain();

 private:
  friend class WindowTestView;

  // ---- events ----
  void EditReferenceCount(int col, int row);
  void SendReferenceCounts();
  void RunChangeMatching();

  // The change page's totals repeat the texts of the sales page's rows 0 to
  // lastRow.
  void CopyTotals(const StringGrid& salesTotals, int lastRow);

  UnitSession& session_;
  StringGrid* coinGrid_ = nullptr;
  QPushButton* sendReferenceCountsButton_ = nullptr;
  QLabel* autoChangeMatchOffNote_ = nullptr;
  StringGrid* totalsGrid_ = nullptr;
  QPushButton* changeMatchingButton_ = nullptr;
};

}  // namespace rivo
