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
            ShowDeviceLost(m_session.messages(), m_dialerWindow, port, device);
        },
        Qt::QueuedConnection);
}

ComPortState::Shown& ComPortState::shown()
{
    if (!m_shown) {
        const int port = m_session.settings().CommPort;
        m_shown = Shown{port >= 1 && port <= kPortCount ? port : 0, {}};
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
        break;
    }
}

const QStringList& ComPortState::surfaceLines()
{
    return shown().surfaceLines;
}

void ComPortState::discard()
{
    m_shown.reset();
}

void ComPortState::writeLine(const QString& text)
{
    shown().surfaceLines.append(text);
    emit lineWritten(text);
}

} // namespace vox
