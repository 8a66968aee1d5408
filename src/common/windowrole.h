#pragma once

class QWidget;

namespace vox {

// Screen readers tell a window by its accessible role. Qt gives a window made of a plain
// QWidget (neither a QDialog nor a QMainWindow) the role of a filler, which they present as
// part of something else; this makes `window` a frame, or a dialog when its type is
// Qt::Dialog. Call it in the window's constructor.
void SetWindowAccessibleRole(QWidget* window);

} // namespace vox
