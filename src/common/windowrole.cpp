#include "common/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace vox {

void SetWindowAccessibleRole(QWidget* window)
{
    const QAccessible::Role role =
        window->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    // Qt makes an interface at the first question and keeps it for the widget's lifetime; one
    // made already (with the role of a plain widget) gives way to this one.
    if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(window)) {
        if (current->role() == role)
            return;
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    }
    QAccessible::registerAccessibleInterface(new QAccessibleWidget(window, role));
}

} // namespace vox
