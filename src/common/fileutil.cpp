#include "common/fileutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace vox {
namespace {

bool hasWildcards(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
           name.contains(QLatin1Char('['));
}

bool isOrdinaryFile(const QFileInfo& info)
{
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

} // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!hasWildcards(info.fileName()))
        return isOrdinaryFile(info);
    const QDir dir = info.dir();
    const QStringList matches =
        dir.entryList({info.fileName()}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : matches) {
        if (!name.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

QString SystemDirectory()
{
    for (const char* candidate : {"/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib"}) {
        const QString dir = QString::fromLatin1(candidate);
        if (QFileInfo(dir).isDir())
            return dir;
    }
    return {};
}

QString WindowsDirectory()
{
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::home().filePath(QStringLiteral(".wine"));
    const QString windows = QDir(prefix).filePath(QStringLiteral("drive_c/windows"));
    if (QFileInfo(windows).isDir())
        return QDir::cleanPath(windows);
    return QDir::homePath();
}

QString ThreeDLookLibrary()
{
    return SystemDirectory() + QStringLiteral("/CTL3D.DLL");
}

void Register3DLook()
{
    // No three-dimensional look library exists on this platform: the plain look stays.
}

void Unregister3DLook() {}

QString FindFileNoCase(const QString& dir, const QString& name)
{
    const QDir directory(dir.isEmpty() ? QStringLiteral(".") : dir);
    if (QFileInfo(directory.filePath(name)).isFile())
        return directory.filePath(name);
    const QStringList entries = directory.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return directory.filePath(entry);
    }
    return {};
}

QString WorkingFileName(const QString& name)
{
    const QString found = FindFileNoCase(QString(), name);
    return found.isEmpty() ? name : QFileInfo(found).fileName();
}

} // namespace vox
