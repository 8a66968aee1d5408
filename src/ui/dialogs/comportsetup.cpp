#include "ui/dialogs/comportsetup.h"

#include "device/modemport.h"
#include "ui/dialogs/comportdialog.h"
#include "ui/dialogs/portmessages.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

namespace vox {

ComPortSetup::ComPortSetup(Session& session, DialerWindowLink& dialer)
    : m_session(session), m_dialer(dialer)
{
    // Queued: the loss is noticed inside the port's own notification, which a modal box
    // must not hold up.
    m_lostConnection = QObject::connect(
        &session.port(), &ModemPort::deviceLost, dialer.mainWindow(),
        [this](int port, const QString& device) {
            ShowDeviceLost(m_session.messages(), m_dialer.mainWindow(), port, device);
        },
        Qt::QueuedConnection);
}

ComPortSetup::~ComPortSetup()
{
    QObject::disconnect(m_lostConnection);
    delete m_dialog.data();
}

ComPortDialog& ComPortSetup::state()
{
    if (!m_dialog)
        m_dialog = new ComPortDialog(m_session, m_dialer, m_dialer.mainWindow());
    return *m_dialog;
}

void ComPortSetup::OpenCommPort()
{
    state().OpenCommPort();
}

void ComPortSetup::exec()
{
    state().exec();
    delete m_dialog.data();
}

} // namespace vox
