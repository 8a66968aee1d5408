#pragma once

#include <QString>

class QAbstractItemView;
class QColor;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vox {

// A push button with its control name as object name, placed in twips on `parent`.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height);

// Fills the widget's background with `colour` (the palette's window colour), as a form's
// BackColor does; child controls keep their own text-entry colours.
void SetBackground(QWidget* widget, const QColor& colour);

// The colour of the control's text, as its ForeColor.
void SetTextColour(QWidget* widget, const QColor& colour);

// A list reached with Tab, or filled anew, makes a line current without selecting it, and
// Up or Down would move past it (from a list of one line, to nowhere). For such a key the
// current line is selected instead and true returned: the key is used.
bool SelectCurrentOnArrow(QAbstractItemView* view, const QKeyEvent* event);

} // namespace vox
