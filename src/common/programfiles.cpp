#include "common/programfiles.h"

#include "common/fileutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {

ProgramFiles::ProgramFiles(const QString& installedDirectory)
    : m_installedDirectory(installedDirectory.isEmpty() ? QString()
                                                        : QDir::cleanPath(installedDirectory))
{
}

QString ProgramFiles::find(const QString& name) const
{
    const QString here = FindFileNoCase(QString(), name);
    if (!here.isEmpty() || m_installedDirectory.isEmpty())
        return here;
    return FindFileNoCase(m_installedDirectory, name);
}

QString UserWorkingDirectory()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("voxtally")));
}

FileResult MakePrivateDirectories(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // From the root down, so that every directory made has its parent.
    QString partial;
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        partial += u'/' + part;
        const QByteArray native = QFile::encodeName(partial);
        int error = 0;
        if (::mkdir(native.constData(), 0700) != 0)
            error = errno;
        // What stands in the way is named, not the directory that could then not be made.
        struct stat status;
        if (error == EEXIST)
            error =
                ::stat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
        if (error != 0)
            return FileResult::failure(QDir::toNativeSeparators(partial),
                                       QString::fromLocal8Bit(std::strerror(error)));
    }
    return FileResult::success();
}

FileResult EnterWorkingDirectory(const QString& dir, bool create)
{
    if (create) {
        if (const FileResult made = MakePrivateDirectories(dir); !made)
            return made;
    }
    if (::chdir(QFile::encodeName(dir).constData()) != 0)
        return FileResult::failure(QDir::toNativeSeparators(dir),
                                   QString::fromLocal8Bit(std::strerror(errno)));
    return FileResult::success();
}

} // namespace vox
