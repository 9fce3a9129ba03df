#include "ui/MainForm.h"

namespace rivo {

// Not built yet: filled in with the poll cycle.
void MainForm::TimerTimer() {}

}  // namespace rivo
