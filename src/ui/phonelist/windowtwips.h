#pragma once

class QWidget;

namespace vox {

// Gives a fixed-size window its place and size from its layout in twips. The outer size of
// the layout includes the caption and the frame; the client area is that less an allowance
// for them, but never smaller than its child controls need, so no control is cut off
// whatever the window manager's caption height. Call it after the controls are placed.
void PlaceFixedWindowTwips(QWidget* window, int left, int top, int outerWidth, int outerHeight);

} // namespace vox
