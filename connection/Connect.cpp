#include "ui/MainForm.h"

namespace rivo {

// Not built yet: filled in with the port search and connection.
void MainForm::ConBtnClick() {}

}  // namespace rivo
