#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace rivo {

struct DeviceState;
class StringGrid;
struct UnitSession;

// The sales page 「売上管理」: the column prices and sales counters, the three
// sales options with their send button, and the totals. Selecting a price
// cell while connected asks for a new price and writes it at once; the send
// button writes the options as a batch, after which the unit restarts.
class SalesPage : public QWidget {
  Q_OBJECT
 public:
  // Made inside `pages`, whose font its controls take: the group boxes'
  // style sheets fix the font they find.
  SalesPage(UnitSession& session, QWidget* pages);

  // After a full read: prices, counters and totals with the change-matching
  // count.
  void ShowPricesCountersAndTotals(const DeviceState& state);
  // After a full read, the options the record holds selected.
  void SelectOptions(const DeviceState& state);
  // After a counter refresh: the counters and totals; a price the operator
  // has just entered stays.
  void ShowCountersAndTotals(const DeviceState& state);

  // Read by the other pages, which repeat their texts.
  [[nodiscard]] const StringGrid& Grid() const { return *grid_; }
  [[nodiscard]] const StringGrid& TotalsGrid() const { return *totalsGrid_; }

  // The controls that work only while connected, in the order the window
  // enables them.
  [[nodiscard]] QPushButton* SendOptionsButton() const { return sendOptionsButton_; }
  [[nodiscard]] QComboBox* RepeatSalesBox() const { return repeatSalesBox_; }
  [[nodiscard]] QComboBox* BuzzerBox() const { return buzzerBox_; }
  [[nodiscard]] QComboBox* PriceStepBox() const { return priceStepBox_; }

  // The page's controls in their keyboard focus order, group boxes' contents
  // in their place in the page's order.
  [[nodiscard]] std::vector<QWidget*> FocusOrder() const;

 signals:
  // The options were written: the unit restarts and drops the line.
  void BatchWritten();

 private:
  friend class WindowTestView;

  // ---- events ----
  void EditPrice(int col, int row);
  void SendSalesOptions();

  // The box of sales option `option` (1 to 3).
  [[nodiscard]] QComboBox* OptionBox(int option) const;

  UnitSession& session_;
  StringGrid* grid_ = nullptr;
  QGroupBox* optionsBox_ = nullptr;
  QLabel* repeatSalesLabel_ = nullptr;
  QComboBox* repeatSalesBox_ = nullptr;
  QLabel* repeatSalesAllowedLabel_ = nullptr;
  QLabel* priceStepLabel_ = nullptr;
  QComboBox* priceStepBox_ = nullptr;
  QLabel* buzzerLabel_ = nullptr;
  QComboBox* buzzerBox_ = nullptr;
  QPushButton* sendOptionsButton_ = nullptr;
  StringGrid* totalsGrid_ = nullptr;
};

}  // namespace rivo
