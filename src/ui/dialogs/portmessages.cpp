#include "ui/dialogs/portmessages.h"

#include "common/messages.h"
#include "device/modemport.h"
#include "ui/session/session.h"

namespace vox {

QString IncorrectPortText(int commPort)
{
    return QStringLiteral("Unable to open COM") + QString::number(commPort) + QStringLiteral(", ") +
           u'\n' + QStringLiteral("select another comm port.");
}

void ShowIncorrectPort(MessageBoxes& messages, QWidget* parent, int commPort)
{
    messages.show(parent, MessageStyle::Stop, kIncorrectPortTitle, IncorrectPortText(commPort));
}

void ShowDialingError(MessageBoxes& messages, QWidget* parent)
{
    messages.show(parent, MessageStyle::Stop, kCommFailureTitle, kDialingErrorText);
}

QString DeviceLostText(int commPort, const QString& device)
{
    return QStringLiteral("COM%1 (%2) is no longer available: the device was removed or hung up.\n"
                          "Connect the modem again and click SELECT under Setup, Com Port.")
        .arg(commPort)
        .arg(device);
}

void ShowDeviceLost(MessageBoxes& messages, QWidget* parent, int commPort, const QString& device)
{
    messages.show(parent, MessageStyle::Stop, kCommFailureTitle, DeviceLostText(commPort, device));
}

void SendModemCommand(Session& session, QWidget* parent, const QByteArray& command)
{
    if (session.port().SendModemCommand(command) == SendOutcome::WriteFailed)
        ShowDialingError(session.messages(), parent);
}

} // namespace vox
