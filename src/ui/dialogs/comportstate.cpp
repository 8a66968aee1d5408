#include "ui/dialogs/comportstate.h"

#include "device/modemport.h"
#include "ui/dialogs/portmessages.h"
#include "ui/session/session.h"

#include <QWidget>

namespace vox {

ComPortState::ComPortState(Session& session, QWidget* dialerWindow)
    : QObject(dialerWindow), m_session(session), m_dialerWindow(dialerWindow)
{
    // Queued: the loss is noticed inside the port's own notification, which a modal box
    // must not hold up.
    connect(
        &session.port(), &ModemPort::deviceLost, this,
        [this](int port, const QString& device) {
            forgetOpening();
            ShowDeviceLost(m_session.messages(), m_dialerWindow, port, device);
        },
        Qt::QueuedConnection);
    connect(&session.port(), &ModemPort::modemChecked, this,
            [this](ModemCheck outcome, int port) { takeModemCheck(outcome, port); });
}

ComPortState::Shown& ComPortState::shown()
{
    if (!m_shown) {
        const int port = m_session.settings().CommPort;
        m_shown = Shown{port >= 1 && port <= kPortCount ? port : 0, {}, {}};
    }
    return *m_shown;
}

int ComPortState::selectedPort()
{
    return shown().selectedPort;
}

void ComPortState::selectPort(int port)
{
    shown().selectedPort = port;
    m_session.settings().CommPort = qint16(port);
}

void ComPortState::OpenCommPort(QWidget* boxParent)
{
    openAndCheck(boxParent);
}

void ComPortState::openOnSelect(QWidget* boxParent)
{
    if (openAndCheck(boxParent))
        m_checkToWrite = m_session.settings().CommPort;
}

// Whether the port opened now, and its check started.
bool ComPortState::openAndCheck(QWidget* boxParent)
{
    if (const int selected = selectedPort(); selected != 0)
        m_session.settings().CommPort = qint16(selected);
    const int port = m_session.settings().CommPort;
    const PortOpening opening = m_session.port().OpenCommPort(port);
    switch (opening.outcome) {
    case PortOpening::AlreadyOpen:
        break;
    case PortOpening::Failed:
        ShowIncorrectPort(m_session.messages(), boxParent, port);
        break;
    case PortOpening::Opened:
        writeLine(kPortOkLine);
        setCheckLine({});
        m_checkToWrite = -1;
        m_session.port().checkModem();
        return true;
    }
    return false;
}

// A port that closed during its check (a lost device, another port selected) has its own
// message, or none.
void ComPortState::takeModemCheck(ModemCheck outcome, int commPort)
{
    if (commPort != m_checkToWrite)
        return;
    m_checkToWrite = -1;
    if (outcome == ModemCheck::NoAnswer || outcome == ModemCheck::Error)
        setCheckLine(kNoModemLine);
}

const QStringList& ComPortState::surfaceLines()
{
    return shown().surfaceLines;
}

void ComPortState::discard()
{
    m_shown.reset();
    m_checkToWrite = -1;
}

const QString& ComPortState::checkLine()
{
    return shown().checkLine;
}

// The port closed under its device: a "PORT OK" written at its opening would tell whoever
// opens the dialog to reconnect it that it is still open.
void ComPortState::forgetOpening()
{
    m_checkToWrite = -1;
    if (!m_shown || (m_shown->surfaceLines.isEmpty() && m_shown->checkLine.isEmpty()))
        return;
    m_shown->surfaceLines.clear();
    m_shown->checkLine.clear();
    emit lineWritten({});
}

void ComPortState::writeLine(const QString& text)
{
    shown().surfaceLines.append(text);
    emit lineWritten(text);
}

void ComPortState::setCheckLine(const QString& text)
{
    if (shown().checkLine == text)
        return;
    shown().checkLine = text;
    emit lineWritten(text);
}

} // namespace vox
