#pragma once

#include "ui/dialogs/comportdialog.h"

#include <QMetaObject>
#include <QPointer>

namespace vox {

class DialerWindowLink;
class Session;

// Keeps the COM port dialog's state from its first need to Done, and reports a modem that
// goes away while open. The main window holds one for its lifetime:
//
//     start-up:         m_comPort.OpenCommPort();    (the configured port, dialog hidden)
//     Setup > Com Port: m_comPort.exec();
//     exit:             m_session.port().CloseCommPort();
class ComPortSetup final
{
public:
    ComPortSetup(Session& session, DialerWindowLink& dialer);
    ~ComPortSetup();
    ComPortSetup(const ComPortSetup&) = delete;
    ComPortSetup& operator=(const ComPortSetup&) = delete;

    // Opens the port the dialog's option buttons select; creates the state first when there
    // is none, which selects the configured `CommPort`.
    void OpenCommPort();

    // Shows the dialog, modal, until Done; then its state is discarded, and the next need
    // creates it anew.
    void exec();

    // The dialog's state, or null while there is none.
    ComPortDialog* dialog() const { return m_dialog; }
    // The state, created when there is none.
    ComPortDialog& state();

private:
    Session& m_session;
    DialerWindowLink& m_dialer;
    QPointer<ComPortDialog> m_dialog;
    QMetaObject::Connection m_lostConnection;
};

} // namespace vox
