#include "ui/session/exportfile.h"

#include "common/filechooser.h"
#include "common/messages.h"
#include "data/workingfiles.h"

#include <QDir>
#include <QFileInfo>

namespace vox {

QString ChooseExportFile(FileChooser& files, MessageBoxes& messages, QWidget* parent,
                         const ExportFileRequest& request)
{
    QString suggested = QDir(ExportFolder()).filePath(request.suggestedName);
    for (;;) {
        const QString path =
            files.saveFileName(parent, request.caption, suggested, request.filter, request.suffix);
        if (path.isEmpty() || !IsDialerFile(path))
            return path;
        messages.show(parent, MessageStyle::Exclamation, request.caption.toUpper(),
                      kOwnFileText.arg(QDir::toNativeSeparators(path)));
        suggested = QDir(ExportFolder()).filePath(request.suggestedName);
    }
}

} // namespace vox
