#pragma once

#include <QString>

namespace vox::test {

// Makes a directory read-only for as long as the object lives, for root too: root ignores
// permission bits, but not a read-only mount. The directory is bind-mounted over itself and
// the bind remounted read-only; its contents stay as they were. Where the process may make
// a mount namespace of its own, the mount lives only there and vanishes with the process,
// whatever way the test ends.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString& dir);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    // False where the system does not allow the mount; failure() then says why, for QSKIP.
    bool isMounted() const { return m_mounted; }
    const QString& failure() const { return m_failure; }

private:
    QByteArray m_dir;
    bool m_mounted = false;
    QString m_failure;
};

} // namespace vox::test
