#pragma once

#include "data/callsummary.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

namespace vox {

class CallSummaryWindow;
class Session;

// Opens the call summary: reads the log for it, then makes the window. A log of 65,536
// calls or more is read on another thread behind a progress dialog, whose Cancel leaves
// the window unmade, so that a log of a million calls by as many names never freezes the
// dialer; a smaller one is read at once.
class CallSummaryOpener final : public QObject
{
    Q_OBJECT

public:
    explicit CallSummaryOpener(Session& session, QObject* parent = nullptr);
    ~CallSummaryOpener() override;

    // Shows the window, or brings it to the front, making it first as a child of `parent`;
    // nullptr while the log is still being read, when its progress dialog comes to the front
    // instead.
    CallSummaryWindow* show(QWidget* parent);
    // The window made and not ended yet, or nullptr.
    CallSummaryWindow* window() const { return m_window; }
    // The progress dialog of the log being read, or nullptr.
    QProgressDialog* progressDialog() const { return m_progress; }

signals:
    // The window was made and shown.
    void windowShown(CallSummaryWindow* window);

private:
    struct Reading
    {
        CallSummary summary;
        FileResult result;
    };

    void readingEnded();
    CallSummaryWindow* makeWindow(const Reading& reading);

    Session& m_session;
    QPointer<QWidget> m_parent;
    QPointer<CallSummaryWindow> m_window;
    QFutureWatcher<Reading> m_reading;
    QPointer<QProgressDialog> m_progress;
};

} // namespace vox
