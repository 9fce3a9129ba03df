#include <QComboBox>

#include "core/device/Commands.h"
#include "window/iopanel/LampChoice.h"
#include "window/iopanel/PanelDrawing.h"
#include "window/iopanel/PanelFont.h"
#include "window/iopanel/PanelGeometry.h"
#include "window/look/Fonts.h"
#include "window/widgets/ImageView.h"
#include "window/MainWindow.h"

namespace rivo {
namespace {

inline constexpr int kManualModeItem = 1;

// The panel's exchanges go on whatever the unit answered.
void Send(DeviceLink& link, const Command& command) { static_cast<void>(link.Transact(command.text, command.a)); }

}  // namespace

void MainWindow::ShowInputLamp(int row, bool hovered) {
  QImage& surface = ioPanelView_->Canvas();
  DrawLamp(surface, InputLampPlace(row, surface.width()),
           lamps_[InputLamp(portImage_.inputs[static_cast<std::size_t>(row)], hovered)]);
  ioPanelView_->update();
}

bool MainWindow::ManualMode() const {
  return panelModeBox_->isEnabled() && panelModeBox_->currentIndex() == kManualModeItem;
}

void MainWindow::SetUpPortPanel() {
  DrawPanelFace(ioPanelView_->Canvas(), WithInstalledFamily(PanelFont()), lamps_);
  portImage_ = rivo::PortImage{};
  ioPanelView_->update();
}

// Each tick draws the eighteen lamp pictures and nothing else.
void MainWindow::RedrawPortLamps(bool upperFlag, bool lowerFlag) {
  DrawSignalLamps(ioPanelView_->Canvas(), portImage_, upperFlag, lowerFlag, lamps_);
  ioPanelView_->update();
}

void MainWindow::ShowLampUnderMouse(int x, int y) {
  if (!ManualMode()) return;
  const int row = InputLampAt(x, y, ioPanelView_->Canvas().width());
  if (row >= 0) {
    portImage_.hovered = row;
    ShowInputLamp(row, true);
    return;
  }
  ClearHoveredLamp();
}

// The ring marks the lamp under the mouse in manual mode only: it goes when
// the mouse leaves the picture, when manual mode ends and on disconnecting.
void MainWindow::ClearHoveredLamp() {
  if (portImage_.hovered < 0) return;
  ShowInputLamp(portImage_.hovered, false);
  portImage_.hovered = -1;
}

void MainWindow::FlipInputUnderMouse(Qt::MouseButton button, int x, int y) {
  ShowLampUnderMouse(x, y);
  if (button != Qt::LeftButton || !ManualMode() || portImage_.hovered < 0) return;
  const int k = portImage_.hovered;
  bool& input = portImage_.inputs[static_cast<std::size_t>(k)];
  input = !input;
  Send(link_, cmd::DriveInputs(OneInputPattern(k, input)));
  ShowInputLamp(k, true);
}

void MainWindow::ApplyPanelMode() {
  if (!PortOpen()) return;
  if (panelModeBox_->currentIndex() == kManualModeItem) {
    Send(link_, cmd::DriveInputs(AllInputsPattern(portImage_.inputs)));
    Send(link_, cmd::EnterHostControl());
  } else {
    ClearHoveredLamp();
    Send(link_, cmd::LeaveHostControl());
  }
}

}  // namespace rivo
