#include "ui/log/callsummaryopener.h"

#include "common/messages.h"
#include "common/showorraise.h"
#include "data/calllog.h"
#include "data/calllogrecords.h"
#include "ui/help/helpcontexts.h"
#include "ui/log/callsummarywindow.h"
#include "ui/session/session.h"
#include "ui/session/workprogress.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent>

namespace vox {
CallSummaryOpener::CallSummaryOpener(Session& session, QObject* parent)
    : QObject(parent), m_session(session)
{
    connect(&m_reading, &QFutureWatcherBase::finished, this, &CallSummaryOpener::readingEnded);
}

CallSummaryOpener::~CallSummaryOpener()
{
    // The reading touches nothing of ours; it only has to end before its watcher does.
    if (m_reading.isRunning()) {
        m_reading.cancel();
        m_reading.waitForFinished();
    }
}

CallSummaryWindow* CallSummaryOpener::show(QWidget* parent)
{
    if (m_window) {
        ShowOrRaise(m_window);
        return m_window;
    }
    if (m_reading.isRunning()) {
        if (m_progress && m_progress->isVisible())
            m_progress->raise();
        return nullptr;
    }
    m_parent = parent;
    if (QFileInfo(CallLogPath()).size() / kCallRecordSize < kLargeCallLogRecords) {
        Reading reading;
        reading.result = SummariseCallLogFile(reading.summary);
        return makeWindow(reading);
    }
    m_reading.setFuture(QtConcurrent::run([](QPromise<Reading>& promise) {
        promise.setProgressRange(0, kWorkProgressRange);
        Reading reading;
        reading.result =
            SummariseCallLogFile(reading.summary, [&promise](qsizetype read, qsizetype total) {
                promise.setProgressValue(WorkProgressValue(read, total));
                return !promise.isCanceled();
            });
        promise.addResult(std::move(reading));
    }));
    m_progress = ShowWorkProgress(m_reading, parent, kSummaryTitle,
                                  QStringLiteral("Reading the call log..."), kHelpCallSummary);
    return nullptr;
}

void CallSummaryOpener::readingEnded()
{
    EndWorkProgress(m_progress);
    if (m_reading.isCanceled() || m_reading.future().resultCount() == 0)
        return;
    makeWindow(m_reading.result());
}

CallSummaryWindow* CallSummaryOpener::makeWindow(const Reading& reading)
{
    ShowFileError(m_session.messages(), m_parent, reading.result);
    // The window ends itself on close.
    m_window = new CallSummaryWindow(m_session, m_session.fileChooser(), reading.summary, m_parent);
    ShowOrRaise(m_window);
    emit windowShown(m_window);
    return m_window;
}

} // namespace vox
