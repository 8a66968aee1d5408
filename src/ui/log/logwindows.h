#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vox {

class CallLogViewer;
class CallLogEditor;
class Session;

// Opens the call log viewer and editor for the main window: each is made (and reads the
// log) when it is not open, and only brought to the front when it is. The main window
// keeps one of these and calls it from View, the LOG frame's Edit and Edit > Log; the
// viewer's Edit opens the editor through it too.
class LogWindows final : public QObject
{
    Q_OBJECT

public:
    // The windows belong to `mainWindow` (nullptr: they are on their own).
    LogWindows(Session& session, QWidget* mainWindow);
    ~LogWindows() override;

    CallLogViewer* showViewer();
    CallLogEditor* showEditor();

    // The open windows, nullptr when closed.
    CallLogViewer* viewer() const;
    CallLogEditor* editor() const;

private:
    Session& m_session;
    QPointer<QWidget> m_mainWindow;
    QPointer<CallLogViewer> m_viewer;
    QPointer<CallLogEditor> m_editor;
};

} // namespace vox
