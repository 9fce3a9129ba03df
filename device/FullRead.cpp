#include "ui/MainForm.h"

namespace rivo {

// Not built yet: filled in with the device record's full read.
void MainForm::ReadAllSettings() {}
void MainForm::RefreshCounters() {}

}  // namespace rivo
