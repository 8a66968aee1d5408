#include "filesizelimit.h"

#include <QString>

#include <cerrno>
#include <cstring>

namespace vox::test {

FileSizeLimit::FileSizeLimit(qint64 limit)
{
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
        qFatal("cannot ignore SIGXFSZ: %s", std::strerror(errno));
    if (getrlimit(RLIMIT_FSIZE, &m_previousLimit) != 0)
        qFatal("cannot read the file size limit: %s", std::strerror(errno));
    rlimit lowered = m_previousLimit;
    lowered.rlim_cur = rlim_t(limit);
    if (m_previousLimit.rlim_max != RLIM_INFINITY && lowered.rlim_cur > m_previousLimit.rlim_max)
        lowered.rlim_cur = m_previousLimit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("cannot set the file size limit: %s", std::strerror(errno));
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

QString FileTooLargeText()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

} // namespace vox::test
