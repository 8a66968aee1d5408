#pragma once

class QWidget;

namespace vox {

// Places a fixed-size dialog from its layout: the outer position and size in twips, as the
// layouts give them, caption and frame included. The dialog's own area is that size less
// the caption and the dialog frame of the original system; the window manager then adds
// its own decorations around it.
void PlaceDialogTwips(QWidget* dialog, int left, int top, int outerWidth, int outerHeight);

} // namespace vox
