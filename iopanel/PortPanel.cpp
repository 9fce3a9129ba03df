#include "ui/MainForm.h"

namespace rivo {

// Not built yet: filled in with the I/O port panel.
void MainForm::SetUpPortPanel() {}
void MainForm::RedrawPortLamps(bool, bool) {}
void MainForm::PanelModeChange() {}
void MainForm::Image1MouseMove(int, int) {}
void MainForm::Image1MouseDown(Qt::MouseButton, int, int) {}
bool MainForm::ManualMode() const { return false; }

}  // namespace rivo
