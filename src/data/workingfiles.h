#pragma once

#include <QString>

namespace vox {

// Whether `path` is one of the dialer's own files in the working directory (the phone list,
// the call log, the settings, the dialing rules, the read-me, the Cardfile import's work
// files), in any letter case, as the program finds them, or by a link to one. An export
// asked to write over one of them would destroy what it exports.
bool IsDialerFile(const QString& path);

} // namespace vox
