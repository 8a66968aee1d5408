#pragma once

#include <QString>

namespace vox {

// The release, from the one version number of the build (the project's in CMakeLists.txt):
// what About, the main window, --version and the package show.
inline const QString kProgramVersion = QStringLiteral(VOXTAL_VERSION);

} // namespace vox
