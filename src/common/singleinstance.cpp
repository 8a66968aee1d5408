#include "common/singleinstance.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

namespace vox {

SingleInstance::SingleInstance(const QString& lockDirectory)
{
    QString dir = lockDirectory;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // Named after the user as well: where there is no runtime directory of the user's own,
    // the lock lies in the shared temporary folder, beside those of other users' dialers.
    const QString name =
        QStringLiteral("voxtal-%1-%2").arg(QString::number(::geteuid()), displayKey());
    m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_socketPath = QDir(dir).filePath(name + QStringLiteral(".socket"));
    m_lock = std::make_unique<QLockFile>(m_path);
    m_lock->setStaleLockTime(0); // stale only when its process is gone, never by age
}

bool SingleInstance::tryAcquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString SingleInstance::displayKey()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("console");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return display.replace(unsafe, QStringLiteral("_"));
}

} // namespace vox
