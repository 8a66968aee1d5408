#include "ui/log/logwindows.h"

#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/logwindowparts.h"

namespace vox {

LogWindows::LogWindows(Session& session, QWidget* mainWindow)
    : QObject(mainWindow), m_session(session), m_mainWindow(mainWindow)
{
}

LogWindows::~LogWindows()
{
    // Windows without an owner end with their opener.
    if (!m_mainWindow) {
        delete m_viewer.data();
        delete m_editor.data();
    }
}

CallLogViewer* LogWindows::viewer() const
{
    return m_viewer;
}

CallLogEditor* LogWindows::editor() const
{
    return m_editor;
}

CallLogViewer* LogWindows::showViewer()
{
    if (!m_viewer)
        m_viewer = new CallLogViewer(
            m_session, [this] { showEditor(); }, m_mainWindow);
    ShowOrRaise(m_viewer);
    return m_viewer;
}

CallLogEditor* LogWindows::showEditor()
{
    if (!m_editor)
        m_editor = new CallLogEditor(m_session, m_mainWindow);
    ShowOrRaise(m_editor);
    return m_editor;
}

} // namespace vox
