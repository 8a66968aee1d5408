#pragma once

#include <QString>

namespace vox {

// What sets the dialer's two programs apart. The private copy, installed beside its files,
// leaves both empty.
struct DialerInstallation
{
    // The directory the help and read-me were installed in, relative to the program's own.
    // A dialer that has one keeps its user's files in the user's data directory.
    QString installedFiles;
    // The desktop entry that names the windows and gives their icon.
    QString desktopId;
};

// A run of the dialer, from the command line to the end of its event loop: one instance a
// desktop, the working directory, the seams, the session and the main window. Returns the
// exit code.
int RunDialer(int argc, char* argv[], const DialerInstallation& installation);

} // namespace vox
