#include "ui/main/firstinstance.h"

#include "common/messages.h"
#include "common/singleinstance.h"

namespace vox {

bool StartAsFirstInstance(SingleInstance& instance, MessageBoxes& messages)
{
    if (instance.tryAcquire())
        return true;
    // Titled with the application title, the program's module name.
    messages.show(nullptr, MessageStyle::Exclamation, QStringLiteral("VOXTAL"),
                  QStringLiteral("Voxtally is already running."));
    return false;
}

} // namespace vox
