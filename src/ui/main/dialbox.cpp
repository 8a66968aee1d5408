#include "ui/main/dialbox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace vox {

DialBox::DialBox(QWidget* parent) : NumberBox(parent)
{
    setAcceptDrops(true);
}

void DialBox::mousePressEvent(QMouseEvent* event)
{
    emit newNumberStarted();
    NumberBox::mousePressEvent(event);
}

void DialBox::dropEvent(QDropEvent* event)
{
    // A dropped number has no name of its own; dropped among the digits of a picked one it
    // would make a number nobody listed.
    if (event->mimeData() && event->mimeData()->hasText())
        emit newNumberStarted();
    NumberBox::dropEvent(event);
}

} // namespace vox
