#include "ui/main/findbox.h"

#include <QKeyEvent>

namespace vox {

FindBox::FindBox(QWidget* parent) : QLineEdit(parent)
{
    hide();
}

void FindBox::open()
{
    // The clear button's icon comes from the desktop's icon theme, whose lookup costs more
    // than building the rest of the main window: it is made when the box is first shown.
    setClearButtonEnabled(true);
    show();
    raise();
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void FindBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit toList();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void FindBox::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    // Only the box's own hiding closes it, not its window's being minimised or hidden.
    if (isVisibleTo(parentWidget()))
        return;
    clear();
    emit closed();
}

} // namespace vox
