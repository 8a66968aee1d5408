#pragma once

#include "common/fileresult.h"

#include <QString>

// Where a run of the dialer finds its own read-only files and keeps its user's files.
namespace vox {

// The directory an installed dialer's help and read-me were installed in (as
// /usr/share/voxtally), named once at start-up. A private copy and the tests leave it empty,
// so that for them only the working directory counts, as it always has.
void SetInstalledFilesDirectory(const QString& dir);
QString InstalledFilesDirectory();

// The path of the program's own read-only file `name` (help, read-me): the one in the working
// directory, else the one in the installed files' directory, each found without regard to
// letter case. A copy in the working directory wins, so a user can keep an edited one there.
// Empty when neither has it.
QString FindProgramFile(const QString& name);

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
