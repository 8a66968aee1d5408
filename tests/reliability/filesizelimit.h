#pragma once

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace vox::test {

// A disk that is full from byte `limit` of every file on: while the object lives, each
// write(2) of this process that would take a regular file past `limit` bytes writes what
// fits and then fails with EFBIG (the kernel's file size limit, with SIGXFSZ ignored so the
// failing write returns instead of ending the process). Only the soft limit is lowered, so
// the old limit and signal handling come back when the object goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previousLimit{};
    struct sigaction m_previousAction
    {
    };
};

// The system's text for the failure every write past the limit gets.
QString FileTooLargeText();

} // namespace vox::test
