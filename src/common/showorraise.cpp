#include "common/showorraise.h"

#include <QWidget>

namespace vox {

void ShowOrRaise(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vox
