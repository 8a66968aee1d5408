#include "common/fileresult.h"

#include <QFileDevice>
#include <QFileInfo>

namespace vox {

FileResult FileResult::failure(const QString& fileName, const QString& reason)
{
    FileResult result;
    result.m_fileName = fileName.isEmpty() ? QStringLiteral("(unnamed file)") : fileName;
    result.m_reason = reason;
    return result;
}

FileResult FileResult::failure(const QFileDevice& file)
{
    return failure(QFileInfo(file.fileName()).fileName(), file.errorString());
}

FileResult OrdinaryFileOrNothing(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return FileResult::failure(file.fileName(), kNotAFileReason);
    return FileResult::success();
}

QString FileResult::message() const
{
    if (ok())
        return {};
    return QStringLiteral("Cannot save or read the file \"%1\":\n%2").arg(m_fileName, m_reason);
}

} // namespace vox
