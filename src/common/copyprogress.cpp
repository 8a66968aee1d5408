#include "common/copyprogress.h"

#include "common/fileresult.h"
#include "common/messages.h"
#include "common/programend.h"

#include <QGuiApplication>
#include <QLabel>
#include <QThread>

namespace vox {

QString InstallFailureText(const FileResult& result)
{
    return QStringLiteral("%1\n\n%2").arg(result.reason(), result.fileName());
}

FileCopier::FileCopier(QLabel* progressLabel, MessageBoxes& messages, ProgramEnd& end,
                       QObject* parent)
    : QObject(parent), m_progressLabel(progressLabel), m_messages(messages), m_end(end)
{
}

FileCopier::~FileCopier()
{
    if (m_thread)
        m_thread->wait();
}

void FileCopier::CopyFileWithProgress(const QString& source, const QString& destination,
                                      CopyMode mode)
{
    Q_ASSERT(!m_thread);
    m_progressLabel->setText(QStringLiteral("Copying ") + source);
    m_thread.reset(QThread::create([this, source, destination, mode] {
        m_result = CopyFileInBlocks(source, destination, {}, mode);
    }));
    // Emitted by the copying thread as it ends, handled here on this object's own.
    connect(m_thread.get(), &QThread::finished, this, &FileCopier::reportResult);
    m_thread->start();
}

void FileCopier::reportResult()
{
    m_thread->wait();
    m_thread.reset();
    if (!m_result.ok()) {
        // The box is answered with the ordinary pointer, whatever the caller shows meanwhile.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_messages.show(m_progressLabel->window(), MessageStyle::Stop, kInstallFailureTitle,
                        InstallFailureText(m_result));
        QGuiApplication::restoreOverrideCursor();
        m_end.endProgram(1);
        emit finished(false);
        return;
    }
    m_progressLabel->setText(QString());
    emit finished(true);
}

} // namespace vox
