#include "ui/contacts/contactimporter.h"
#include "ui/help/helpcontexts.h"

#include "common/busycursor.h"
#include "common/controlprops.h"
#include "common/filechooser.h"
#include "common/messages.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "ui/contacts/contactimportdialog.h"
#include "ui/session/session.h"
#include "ui/session/workprogress.h"

#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent>

namespace vox {
namespace {

void readPlan(QPromise<ContactImportPlan>& promise, const QString& path,
              const QList<PhoneEntry>& listEntries, const DialingRules& rules)
{
    promise.setProgressRange(0, kWorkProgressRange);
    promise.addResult(
        PlanContactImport(path, listEntries, rules, [&promise](qint64 done, qint64 total) {
            promise.setProgressValue(WorkProgressValue(done, total));
            return !promise.isCanceled();
        }));
}

} // namespace

ContactImporter::ContactImporter(Session& session, FileChooser& files, QWidget* window)
    : QObject(window), m_session(session), m_files(files), m_window(window)
{
    connect(&m_reading, &QFutureWatcherBase::finished, this, &ContactImporter::showPlan);
}

ContactImporter::~ContactImporter()
{
    // The read holds nothing of the windows; it only has to end before its watcher does.
    if (m_reading.isRunning()) {
        m_reading.cancel();
        m_reading.waitForFinished();
    }
}

QProgressDialog* ContactImporter::progressDialog() const
{
    return m_progress;
}

ContactImportDialog* ContactImporter::previewDialog() const
{
    return m_preview;
}

void ContactImporter::chooseAndImport()
{
    if (m_busy) {
        raiseRunningImport();
        return;
    }
    if (refuseCardfileList())
        return;
    const QString path =
        m_files.openFileName(m_window, QStringLiteral("Import Contacts"), kVCardFilter);
    if (!path.isEmpty())
        importFile(path);
}

void ContactImporter::importFile(const QString& path)
{
    if (m_busy) {
        raiseRunningImport();
        return;
    }
    if (refuseCardfileList())
        return;
    // A missing file is reported by the read, with the system's reason.
    if (const FileResult kind = OrdinaryFileOrNothing(path); !kind) {
        ShowFileError(m_session.messages(), m_window, kind);
        return;
    }
    QList<PhoneEntry> listEntries;
    if (const FileResult read = ReadPhoneEntries(listEntries); !read) {
        ShowFileError(m_session.messages(), m_window, read);
        return;
    }
    startReading(path, std::move(listEntries));
}

bool ContactImporter::refuseCardfileList()
{
    if (m_session.settings().ListSource != kListSourceCardfile)
        return false;
    m_session.messages().show(m_window, MessageStyle::Exclamation, kImportTitle, kCardfileListText);
    return true;
}

void ContactImporter::startReading(const QString& path, QList<PhoneEntry> listEntries)
{
    setBusy(true);
    m_fileName = QFileInfo(path).fileName();
    m_reading.setFuture(
        QtConcurrent::run(readPlan, path, std::move(listEntries), m_session.dialingRules()));
    m_progress = ShowWorkProgress(m_reading, m_window, kImportTitle,
                                  QStringLiteral("Reading the contacts of %1...").arg(m_fileName),
                                  kHelpContactImport);
}

void ContactImporter::showPlan()
{
    EndWorkProgress(m_progress);
    if (m_reading.isCanceled() || m_reading.future().resultCount() == 0) {
        setBusy(false);
        return;
    }
    ContactImportPlan plan = m_reading.result();
    if (!plan.isVCard()) {
        if (!plan.fileResult.ok())
            ShowFileError(m_session.messages(), m_window, plan.fileResult);
        else
            m_session.messages().show(m_window, MessageStyle::Exclamation, kImportTitle,
                                      kNotVCardText.arg(m_fileName));
        setBusy(false);
        return;
    }
    m_preview = new ContactImportDialog(std::move(plan), m_fileName, m_window);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_preview, &QDialog::finished, this, &ContactImporter::previewClosed);
    m_preview->open();
}

void ContactImporter::previewClosed(int result)
{
    if (result == QDialog::Accepted)
        addEntries();
    setBusy(false);
}

void ContactImporter::addEntries()
{
    ImportResult result;
    {
        BusyCursor busy;
        result = AddImportedEntries(m_preview->plan().entries(), m_session.settings().ListSource);
    }
    if (result.refused)
        m_session.messages().show(m_window, MessageStyle::Exclamation, kImportTitle,
                                  kCardfileListText);
    else if (!result.fileResult.ok())
        ShowFileError(m_session.messages(), m_window, result.fileResult);
    else if (result.added > 0)
        emit phoneListChanged();
}

void ContactImporter::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void ContactImporter::raiseRunningImport()
{
    QWidget* running = m_preview ? static_cast<QWidget*>(m_preview) : m_progress.data();
    if (running && running->isVisible()) {
        running->raise();
        running->activateWindow();
    }
}

} // namespace vox
