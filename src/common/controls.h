#pragma once

#include <QString>

class QColor;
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

} // namespace vox
