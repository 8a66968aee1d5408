#pragma once

class QWidget;

namespace vox {

// Shows a window, or brings it to the front when it is shown already: out of the task bar
// when it was minimised, above the other windows and with the keyboard.
void ShowOrRaise(QWidget* window);

} // namespace vox
