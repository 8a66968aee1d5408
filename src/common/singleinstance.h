#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace vox {

// One dialer per desktop: a lock file in the user's runtime directory, named after the user
// and the display. A lock left by a process that no longer runs is taken over. Beside it, the
// socket through which a second start hands its argument to the running dialer (see
// HandOverServer).
class SingleInstance
{
public:
    // `lockDirectory` empty: the user's runtime directory.
    explicit SingleInstance(const QString& lockDirectory = QString());

    // True when this process now holds the lock (or already did).
    bool tryAcquire();

    QString lockFilePath() const { return m_path; }
    // Named after the user and the display, so that neither another user's dialer nor one
    // on another display is reached.
    QString handOverSocketPath() const { return m_socketPath; }

    // The display this process shows its windows on, as part of a file name.
    static QString displayKey();

private:
    QString m_path;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vox
