#pragma once

namespace rivo {

class MainWindow;

// Binds every control event to its handler: clicks, the timer, the option
// list's change, the port panel's mouse, the grids' cell selection and the
// drawing of grid cells and tabs.
void ConnectEvents(MainWindow& window);

}  // namespace rivo
