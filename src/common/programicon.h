#pragma once

#include <QIcon>
#include <QPixmap>

namespace vox {

// The program's 32 x 32 icon: window icon, drag icon and the picture of the About window.
QPixmap ProgramIconPixmap();
QIcon ProgramIcon();

} // namespace vox
