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

QString DialFailureText(ModemResult result)
{
    switch (result) {
    case ModemResult::Ok:
    case ModemResult::Connect:
    case ModemResult::Ring:
        break;
    case ModemResult::Error:
        return QStringLiteral("The modem refused the dial command.");
    case ModemResult::NoDialTone:
        return QStringLiteral("The modem reports no dial tone: check that the telephone line is "
                              "plugged into the modem.");
    case ModemResult::Busy:
        return QStringLiteral("The modem reports that the line is busy: try again later.");
    case ModemResult::NoCarrier:
        return QStringLiteral("The modem lost the line (no carrier): the call did not go "
                              "through. Check the telephone line and dial again.");
    case ModemResult::NoAnswer:
        return QStringLiteral("The modem reports no answer: nobody picked up at the other end.");
    case ModemResult::Delayed:
        return QStringLiteral("The modem holds back calls to this number for a while after "
                              "failed attempts: wait a few minutes and dial again.");
    case ModemResult::Blacklisted:
        return QStringLiteral("The modem will not dial this number again after too many failed "
                              "attempts: switch the modem off and on to clear its list.");
    }
    return {};
}

void ShowDialFailure(MessageBoxes& messages, QWidget* parent, ModemResult result)
{
    messages.show(parent, MessageStyle::Stop, kDialFailedTitle, DialFailureText(result));
}

QString ModemStatusText(const ModemCheckResult& check)
{
    const QString port = QStringLiteral(" on COM%1").arg(check.commPort);
    switch (check.outcome) {
    case ModemCheck::ModemAnswered:
        return QStringLiteral("Modem: OK") + port;
    case ModemCheck::NoAnswer:
        return QStringLiteral("Modem: no answer") + port;
    case ModemCheck::Error:
        return QStringLiteral("Modem: ERROR") + port;
    case ModemCheck::NotChecked:
        return QStringLiteral("Modem: not checked") + port;
    case ModemCheck::PortClosed:
        break;
    }
    return QStringLiteral("Modem: port closed");
}

namespace {

void reportSending(Session& session, QWidget* parent, SendOutcome outcome)
{
    if (outcome == SendOutcome::WriteFailed)
        ShowDialingError(session.messages(), parent);
}

} // namespace

void SendModemCommand(Session& session, QWidget* parent, const QByteArray& command)
{
    reportSending(session, parent, session.port().SendModemCommand(command));
}

void SendDialCommand(Session& session, QWidget* parent, const QByteArray& command)
{
    reportSending(session, parent, session.port().sendDialCommand(command));
}

} // namespace vox
