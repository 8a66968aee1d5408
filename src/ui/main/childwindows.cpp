#include "ui/main/childwindows.h"

#include "common/showorraise.h"
#include "print/readmeprint.h"
#include "ui/dialogs/aboutwindow.h"
#include "ui/dialogs/readmewindow.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/callsummaryopener.h"
#include "ui/log/callsummarywindow.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QEvent>
#include <QWidget>

namespace vox {
namespace {

// A window that ends when it is closed: its QPointer turns null, and the next showing
// makes it anew.
template <typename Window> Window* endingOnClose(Window* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

ChildWindows::ChildWindows(Session& session, DialerWindowLink& dialer)
    : QObject(dialer.mainWindow()), m_session(session), m_dialer(dialer),
      m_callSummary(new CallSummaryOpener(session, this))
{
    dialer.mainWindow()->installEventFilter(this);
}

AboutWindow* ChildWindows::showAbout()
{
    const SystemQueries* system = m_session.services().system;
    if (!system)
        return nullptr;
    if (!m_aboutWindow)
        m_aboutWindow =
            endingOnClose(new AboutWindow(*system, m_session.port(), m_dialer.mainWindow()));
    ShowOrRaise(m_aboutWindow);
    return m_aboutWindow;
}

ReadMeWindow* ChildWindows::showReadMe()
{
    if (!m_readMeWindow) {
        PrintReadMeFunction print;
        if (PrinterTarget* printer = m_session.services().printer) {
            print = [this, printer](QWidget* parent) {
                return PrintReadMe(*printer, m_session.messages(), m_session.services().files,
                                   parent);
            };
        }
        m_readMeWindow = endingOnClose(new ReadMeWindow(std::move(print), m_dialer.mainWindow()));
    }
    LoadReadMe(*m_readMeWindow, m_session.messages(), m_session.services().files);
    return m_readMeWindow;
}

PhoneListEditor* ChildWindows::showPhoneListEditor()
{
    if (!m_phoneListEditor)
        m_phoneListEditor = new PhoneListEditor(m_session, m_dialer, m_dialer.mainWindow());
    ShowOrRaise(m_phoneListEditor);
    return m_phoneListEditor;
}

CallLogViewer* ChildWindows::showLogViewer()
{
    if (!m_logViewer) {
        m_logViewer = endingOnClose(new CallLogViewer(m_session, m_dialer.mainWindow()));
        connect(m_logViewer, &CallLogViewer::editorRequested, this, &ChildWindows::showLogEditor);
        connect(m_logViewer, &CallLogViewer::summaryRequested, this,
                &ChildWindows::showCallSummary);
    }
    ShowOrRaise(m_logViewer);
    return m_logViewer;
}

CallLogEditor* ChildWindows::showLogEditor()
{
    if (!m_logEditor)
        m_logEditor = endingOnClose(new CallLogEditor(m_session, m_dialer.mainWindow()));
    ShowOrRaise(m_logEditor);
    return m_logEditor;
}

CallSummaryWindow* ChildWindows::showCallSummary()
{
    return m_callSummary->show(m_dialer.mainWindow());
}

PhoneListEditor* ChildWindows::phoneListEditor() const
{
    return m_phoneListEditor;
}

CallLogViewer* ChildWindows::logViewer() const
{
    return m_logViewer;
}

CallLogEditor* ChildWindows::logEditor() const
{
    return m_logEditor;
}

CallSummaryWindow* ChildWindows::callSummary() const
{
    return m_callSummary->window();
}

bool ChildWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        closePhoneListEditor();
    return QObject::eventFilter(watched, event);
}

void ChildWindows::closePhoneListEditor()
{
    if (m_phoneListEditor && m_phoneListEditor->isVisible())
        m_phoneListEditor->close();
}

} // namespace vox
