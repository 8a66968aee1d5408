#include "ui/main/firstinstance.h"

#include "common/instancehandover.h"
#include "common/messages.h"
#include "common/singleinstance.h"

namespace vox {
namespace {

// Titled with the application title, the program's module name.
const QString kTitle = QStringLiteral("VOXTAL");

} // namespace

bool StartAsFirstInstance(SingleInstance& instance, MessageBoxes& messages,
                          const QString& handOverText)
{
    if (instance.tryAcquire())
        return true;
    const HandOver handOver =
        handOverText.isEmpty()
            ? HandOver::NoDialer
            : HandOverToRunningInstance(instance.handOverSocketPath(), handOverText);
    if (handOver == HandOver::TooLong)
        messages.show(nullptr, MessageStyle::Stop, kTitle,
                      QStringLiteral("What was given to dial is too long for a telephone "
                                     "number; nothing was passed to the dialer."));
    else if (handOver == HandOver::NoDialer)
        messages.show(nullptr, MessageStyle::Exclamation, kTitle,
                      QStringLiteral("Voxtally is already running."));
    return false;
}

} // namespace vox
