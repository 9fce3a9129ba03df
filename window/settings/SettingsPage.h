#pragma once

#include <QWidget>
#include <vector>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace rivo {

class PortPanel;
class StringGrid;
struct UnitSession;

// The settings page 「設定・保守」: two grids that repeat the other pages'
// prices, counters, tube counts and totals with the amount inserted, the
// counter clear button, the unit's version text and the I/O port panel.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  // Made inside `pages`, whose font its controls take: the group boxes'
  // style sheets fix the font they find.
  SettingsPage(UnitSession& session, QWidget* pages);

  // The mirror grids repeat the texts of the other pages' cells, blank or
  // freshly edited ones included; only the inserted amount comes from the
  // record.
  void Mirror(const StringGrid& salesGrid, const StringGrid& coinGrid, const StringGrid& salesTotals,
              std::int32_t insertedAmount);
  // The unit's version text, decoded, shown from its start.
  void ShowVersion(const QString& version);
  void ClearVersion();

  [[nodiscard]] PortPanel& Panel() const { return *portPanel_; }
  // The control that works only while connected.
  [[nodiscard]] QPushButton* CounterClearButton() const { return counterClearButton_; }

  // The page's controls in their keyboard focus order, group boxes' contents
  // in their place in the page's order.
  [[nodiscard]] std::vector<QWidget*> FocusOrder() const;

 signals:
  // The counter clear has read everything again: the window shows it.
  void ReadAgain();

 private:
  friend class WindowTestView;

  // ---- events ----
  void ConfirmAndClearCounters();

  UnitSession& session_;
  PortPanel* portPanel_ = nullptr;
  StringGrid* priceMirrorGrid_ = nullptr;
  StringGrid* counterMirrorGrid_ = nullptr;
  QPushButton* counterClearButton_ = nullptr;
  QLineEdit* unitVersion_ = nullptr;
};

}  // namespace rivo
