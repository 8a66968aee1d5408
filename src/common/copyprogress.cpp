#include "common/copyprogress.h"

#include "common/fileresult.h"
#include "common/messages.h"
#include "common/programend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>

namespace vox {

QString InstallFailureText(const FileResult& result)
{
    return QStringLiteral("%1\n\n%2").arg(result.reason(), result.fileName());
}

bool CopyFileWithProgress(const QString& source, const QString& destination, QLabel* progressLabel,
                          MessageBoxes& messages, ProgramEnd& end, CopyMode mode)
{
    progressLabel->setText(QStringLiteral("Copying ") + source);
    const auto keepWindowAlive = [](qint64, qint64) { QCoreApplication::processEvents(); };
    const FileResult result = CopyFileInBlocks(source, destination, keepWindowAlive, mode);
    if (!result.ok()) {
        // The box is answered with the ordinary pointer, whatever the caller shows meanwhile.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        messages.show(progressLabel->window(), MessageStyle::Stop, kInstallFailureTitle,
                      InstallFailureText(result));
        QGuiApplication::restoreOverrideCursor();
        end.endProgram(1);
        return false;
    }
    progressLabel->setText(QString());
    return true;
}

} // namespace vox
