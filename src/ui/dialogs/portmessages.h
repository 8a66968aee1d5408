#pragma once

#include "device/modemport.h"
#include "device/modemreply.h"

#include <QByteArray>
#include <QString>

class QWidget;

// The messages about the modem's port, and sending a command as the call handling does.
namespace vox {

class MessageBoxes;
class Session;

inline const QString kIncorrectPortTitle = QStringLiteral("INCORRECT PORT");
// The spelling is the program's own and is kept.
inline const QString kCommFailureTitle = QStringLiteral("COMMUNICAIONS FAILURE");
inline const QString kDialingErrorText = QStringLiteral("Unknown Dialing Error");

// "Unable to open COM2, " + line feed + "select another comm port."
QString IncorrectPortText(int commPort);
void ShowIncorrectPort(MessageBoxes& messages, QWidget* parent, int commPort);

void ShowDialingError(MessageBoxes& messages, QWidget* parent);

// The device of an open port was removed or hung up: names the port and its device, and
// how to get it back.
QString DeviceLostText(int commPort, const QString& device);
void ShowDeviceLost(MessageBoxes& messages, QWidget* parent, int commPort, const QString& device);

// A dial the modem answered with a failure (IsFailedDial): what it said, in a user's
// words, and what to do about it. Empty for the results that are no failure.
inline const QString kDialFailedTitle = QStringLiteral("DIALING FAILED");
// A number with nothing a modem dials in it (%1: the number as listed or typed).
inline const QString kNothingToDialText =
    QStringLiteral("\"%1\" holds no digits to dial; nothing was sent to the modem.");
QString DialFailureText(ModemResult result);
void ShowDialFailure(MessageBoxes& messages, QWidget* parent, ModemResult result);

// The modem's answer to the last "AT" check, as the About window shows it:
// "Modem: OK on COM2", "Modem: no answer on COM2", "Modem: port closed".
QString ModemStatusText(const ModemCheckResult& check);

// Sends a modem command on the session's port. Without an open port nothing is sent and
// nothing is said; a write that fails shows "Unknown Dialing Error" (a lost device has a
// message of its own), and the caller goes on as if the command had been sent.
void SendModemCommand(Session& session, QWidget* parent, const QByteArray& command);
// The same for a dial command, whose reply the port then reads (ModemPort::dialResult).
void SendDialCommand(Session& session, QWidget* parent, const QByteArray& command);

} // namespace vox
