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
void Send(MainWindow& window, const Command& command) { static_cast<void>(window.Transact(command.text, command.a)); }

void ShowInputLamp(MainWindow& window, int row, bool hovered) {
  QImage& surface = window.Image1->Canvas();
  DrawLamp(surface, InputLampPlace(row, surface.width()),
           window.LampSet[InputLamp(window.PortImage.inputs[static_cast<std::size_t>(row)], hovered)]);
  window.Image1->update();
}

}  // namespace

bool MainWindow::ManualMode() const { return PanelMode->isEnabled() && PanelMode->currentIndex() == kManualModeItem; }

void MainWindow::SetUpPortPanel() {
  DrawPanelFace(Image1->Canvas(), WithInstalledFamily(PanelFont()), LampSet);
  PortImage = rivo::PortImage{};
  Image1->update();
}

// Each tick draws the eighteen lamp pictures and nothing else.
void MainWindow::RedrawPortLamps(bool upperFlag, bool lowerFlag) {
  DrawSignalLamps(Image1->Canvas(), PortImage, upperFlag, lowerFlag, LampSet);
  Image1->update();
}

void MainWindow::Image1MouseMove(int x, int y) {
  if (!ManualMode()) return;
  const int row = InputLampAt(x, y, Image1->Canvas().width());
  if (row >= 0) {
    PortImage.hovered = row;
    ShowInputLamp(*this, row, true);
    return;
  }
  ClearHoveredLamp();
}

// The ring marks the lamp under the mouse in manual mode only: it goes when
// the mouse leaves the picture, when manual mode ends and on disconnecting.
void MainWindow::ClearHoveredLamp() {
  if (PortImage.hovered < 0) return;
  ShowInputLamp(*this, PortImage.hovered, false);
  PortImage.hovered = -1;
}

void MainWindow::Image1MouseLeave() { ClearHoveredLamp(); }

void MainWindow::Image1MouseDown(Qt::MouseButton button, int x, int y) {
  Image1MouseMove(x, y);
  if (button != Qt::LeftButton || !ManualMode() || PortImage.hovered < 0) return;
  const int k = PortImage.hovered;
  bool& input = PortImage.inputs[static_cast<std::size_t>(k)];
  input = !input;
  Send(*this, cmd::DriveInputs(OneInputPattern(k, input)));
  ShowInputLamp(*this, k, true);
}

void MainWindow::PanelModeChange() {
  if (!PortOpen()) return;
  if (PanelMode->currentIndex() == kManualModeItem) {
    Send(*this, cmd::DriveInputs(AllInputsPattern(PortImage.inputs)));
    Send(*this, cmd::EnterHostControl());
  } else {
    ClearHoveredLamp();
    Send(*this, cmd::LeaveHostControl());
  }
}

}  // namespace rivo
