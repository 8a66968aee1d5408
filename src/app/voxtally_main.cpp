#include "app/rundialer.h"

// The dialer the package installs. The build says where its help and read-me go, relative
// to the program, so that an installation under another prefix works too.
int main(int argc, char* argv[])
{
    return vox::RunDialer(argc, argv,
                          {.installedFiles = QStringLiteral(VOXTAL_INSTALLED_FILES),
                           .desktopId = QStringLiteral(VOXTAL_DESKTOP_ID)});
}
