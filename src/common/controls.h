#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace vox {

// A push button with its control name as object name, placed in twips on `parent`.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height);

} // namespace vox
