#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace vox::fuzz {

// Makes a private scratch directory the working directory, once a process, for the targets
// that go through the data layer's files. /dev/shm keeps a million runs off the disk where
// it exists; parallel runs each get a directory of their own.
inline void EnterScratchDirectory()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/voxtal-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/voxtal-fuzz-XXXXXX"));
    static const bool entered = dir.isValid() && QDir::setCurrent(dir.path());
    if (!entered)
        std::abort();
}

} // namespace vox::fuzz
