#include "ui/log/calllogexport.h"
#include "ui/help/helpcontexts.h"

#include "common/controlprops.h"
#include "common/filechooser.h"
#include "common/messages.h"
#include "ui/session/exportfile.h"
#include "ui/session/workprogress.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent>

namespace vox {
namespace {

void exportCallLog(QPromise<ExportResult>& promise, const CallLogExport::ExportWork& work,
                   const QString& path)
{
    promise.setProgressRange(0, kWorkProgressRange);
    promise.addResult(work(path, [&promise](qsizetype done, qsizetype total) {
        promise.setProgressValue(WorkProgressValue(done, total));
        return !promise.isCanceled();
    }));
}

} // namespace

CallLogExport::CallLogExport(MessageBoxes& messages, FileChooser& files, QWidget* window,
                             ExportWork work)
    : QObject(window), m_messages(messages), m_files(files), m_window(window),
      m_work(work ? std::move(work) : ExportWork(ExportCallLog))
{
    connect(&m_export, &QFutureWatcherBase::finished, this, &CallLogExport::exportEnded);
}

CallLogExport::~CallLogExport()
{
    // A cancelled export writes nothing; it only has to end before its watcher does.
    if (m_export.isRunning()) {
        m_export.cancel();
        m_export.waitForFinished();
    }
}

QProgressDialog* CallLogExport::progressDialog() const
{
    return m_progress;
}

void CallLogExport::chooseAndExport()
{
    if (m_running) {
        if (m_progress && m_progress->isVisible())
            m_progress->raise();
        return;
    }
    const QString path =
        ChooseExportFile(m_files, m_messages, m_window,
                         {QStringLiteral("Export Call Log"), QStringLiteral("Call log.csv"),
                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")});
    if (!path.isEmpty())
        exportTo(path);
}

void CallLogExport::exportTo(const QString& path)
{
    if (m_running)
        return;
    setRunning(true);
    m_path = path;
    m_export.setFuture(QtConcurrent::run(exportCallLog, m_work, path));
    m_progress = ShowWorkProgress(
        m_export, m_window, kExportCallLogTitle,
        QStringLiteral("Exporting the call log to %1...").arg(QFileInfo(path).fileName()),
        kHelpCallLogExport);
}

void CallLogExport::exportEnded()
{
    EndWorkProgress(m_progress);
    setRunning(false);
    if (m_export.isCanceled() || m_export.future().resultCount() == 0)
        return;
    const ExportResult result = m_export.result();
    if (!result.fileResult.ok())
        ShowFileError(m_messages, m_window, result.fileResult);
    else if (!result.cancelled)
        emit exported(m_path);
}

void CallLogExport::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

} // namespace vox
