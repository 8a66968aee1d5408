#include "common/programend.h"

#include <QCoreApplication>

namespace vox {

void ApplicationEnd::endProgram(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace vox
