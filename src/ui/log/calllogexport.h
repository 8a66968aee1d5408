#pragma once

#include "data/calllogcsv.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

namespace vox {

class FileChooser;
class MessageBoxes;

// File > Export Call Log...: asks where, then writes "PHONE.LOG" as CSV in a worker thread
// behind a progress dialog that names the export and can cancel it. The window stays
// responsive meanwhile, and one export runs at a time: asking for another brings the
// running one's dialog to the front. A cancelled export leaves nothing; a failed one (a
// full disk) leaves the file that was there, or none, and says so.
class CallLogExport final : public QObject
{
    Q_OBJECT

public:
    // Writes the CSV to a path, in the worker thread; the default is ExportCallLog.
    using ExportWork = std::function<ExportResult(const QString& path, const ExportProgress&)>;

    // Boxes and dialogs belong to `window`, which owns the export.
    CallLogExport(MessageBoxes& messages, FileChooser& files, QWidget* window,
                  ExportWork work = {});
    ~CallLogExport() override;

    void chooseAndExport();
    // Exports to `path` without asking.
    void exportTo(const QString& path);

    bool isRunning() const { return m_running; }
    QProgressDialog* progressDialog() const;

signals:
    void runningChanged(bool running);
    // The export was written whole to `path`.
    void exported(const QString& path);

private:
    void exportEnded();
    void setRunning(bool running);

    MessageBoxes& m_messages;
    FileChooser& m_files;
    QPointer<QWidget> m_window;
    ExportWork m_work;
    QFutureWatcher<ExportResult> m_export;
    QString m_path;
    QPointer<QProgressDialog> m_progress;
    bool m_running = false;
};

inline const QString kExportCallLogTitle = QStringLiteral("EXPORT CALL LOG");

} // namespace vox
