#include "readonlymount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace vox::test {
namespace {

QString systemFailure(const char* step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// A private mount namespace, once a process: a mount that outlives a crashed test would
// otherwise stay on the machine and keep its temporary directory from being removed. Where
// the process may not have one (other threads, no privilege) the mounts are the machine's,
// and each is undone by its object.
void enterPrivateMountNamespace()
{
    static const bool entered = [] {
        return unshare(CLONE_NEWNS) == 0 &&
               mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    Q_UNUSED(entered);
}

} // namespace

ReadOnlyMount::ReadOnlyMount(const QString& dir) : m_dir(QFile::encodeName(dir))
{
    enterPrivateMountNamespace();
    if (mount(m_dir.constData(), m_dir.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_failure = systemFailure("bind mount");
        return;
    }
    if (mount(nullptr, m_dir.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        m_failure = systemFailure("read-only remount");
        umount2(m_dir.constData(), MNT_DETACH);
        return;
    }
    m_mounted = true;
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (m_mounted)
        umount2(m_dir.constData(), MNT_DETACH);
}

} // namespace vox::test
