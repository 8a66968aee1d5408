#include "common/programicon.h"

namespace vox {

QPixmap ProgramIconPixmap()
{
    return QPixmap(QStringLiteral(":/voxtal/voxtal.xpm"));
}

QIcon ProgramIcon()
{
    return QIcon(ProgramIconPixmap());
}

} // namespace vox
