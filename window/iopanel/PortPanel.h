#pragma once

#include <QFrame>

#include "window/iopanel/LampSet.h"
#include "window/iopanel/PortImage.h"

class QComboBox;
class QGroupBox;

namespace rivo {

class DeviceLink;
class ImageView;
struct PortSignals;

// The I/O port panel: the sunken frame with the picture of the unit's port,
// eight output and eight input lamps with their names and two square lamps,
// and the list that chooses monitor or manual mode, in a group box of its own
// on the page. In manual mode the input lamp under the mouse carries a ring
// and a left click flips that input on the unit. The panel owns the lamp
// pictures and the sixteen signal states as last shown.
class PortPanel : public QFrame {
  Q_OBJECT
 public:
  // Places itself and its mode box on `page`, draws its face and loads the
  // lamp pictures, throwing when one is missing. The panel's exchanges go
  // through `link`.
  PortPanel(QWidget* page, DeviceLink& link);

  // The mode list enabled with manual mode chosen.
  [[nodiscard]] bool ManualMode() const;
  // The mode list: enabled only while connected.
  [[nodiscard]] QComboBox* ModeBox() const { return modeBox_; }
  // Monitor mode chosen without a word to the unit: a unit left in host
  // control stays there until the operator chooses a mode.
  void SelectMonitorModeQuietly();
  // The signals a poll tick read, and the square lamps' flags, drawn.
  void ShowSignals(const PortSignals& portSignals, bool upperFlag, bool lowerFlag);
  // No input lamp is under the mouse any more: its ring goes.
  void ClearHoveredLamp();
  // The window is closing: the lamp pictures go.
  void FreeLamps();

 private:
  friend class WindowTestView;

  // ---- events ----
  void ApplyMode();
  void ShowLampUnderMouse(int x, int y);
  void FlipInputUnderMouse(Qt::MouseButton button, int x, int y);

  void DrawFace();
  // Draws input lamp `row` as its state and the ring say.
  void ShowInputLamp(int row, bool hovered);

  DeviceLink& link_;
  ImageView* view_ = nullptr;
  QGroupBox* modeGroup_ = nullptr;
  QComboBox* modeBox_ = nullptr;
  LampPictures lamps_;
  PortImage portImage_;
};

}  // namespace rivo
