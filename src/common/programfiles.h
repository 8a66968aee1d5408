#pragma once

#include "common/fileresult.h"

#include <QString>

// Where a run of the dialer finds its own read-only files and keeps its user's files.
namespace vox {

// Where the program's own read-only files (help, read-me) are found: in the working
// directory, and for an installed dialer then in the directory they were installed in (as
// /usr/share/voxtally), each without regard to letter case. A copy in the working directory
// wins, so a user can keep an edited one there.
class ProgramFiles
{
public:
    // The working directory alone, as for a private copy installed beside its files.
    ProgramFiles() = default;
    explicit ProgramFiles(const QString& installedDirectory);

    const QString& installedDirectory() const { return m_installedDirectory; }
    // The path of the file `name`; empty when neither directory has it.
    QString find(const QString& name) const;

private:
    QString m_installedDirectory;
};

// Where an installed dialer keeps its phone list, call log and settings: "voxtally" in
// $XDG_DATA_HOME, or in ~/.local/share when that is unset, empty or relative, as the XDG base
// directory rules say.
QString UserWorkingDirectory();

// Makes the directory `path` with the parents it lacks; each one it makes is open to its owner
// only (0700), as the XDG rules want for a user's data. An existing directory is left as it
// is. A failure names the directory and the system's reason.
FileResult MakePrivateDirectories(const QString& path);

// Makes `dir` the working directory of this run; with `create`, makes it first when it is
// missing (MakePrivateDirectories). A failure names the directory and the system's reason,
// and leaves the working directory as it was.
FileResult EnterWorkingDirectory(const QString& dir, bool create);

} // namespace vox
