#pragma once

namespace rivo {

class MainWindow;

// Creates the window's 34 controls with their places, captions, hints, fonts
// and enabled and visible states, the third page in front: the window as it
// stands before its construction steps.
void CreateControls(MainWindow& window);

// The keyboard focus order of the window's controls.
void SetFocusOrder(MainWindow& window);

}  // namespace rivo
