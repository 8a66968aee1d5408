#pragma once

#include "common/filecopy.h"

#include <QString>

class QLabel;

namespace vox {

class FileResult;
class MessageBoxes;
class ProgramEnd;

inline const QString kInstallFailureTitle = QStringLiteral("INSTALLATION FAILURE");

// The text of a failure box of the installer: the system's reason, then the file it concerns.
QString InstallFailureText(const FileResult& result);

// Copies `source` to `destination` with CopyFileInBlocks while `progressLabel` reads
// "Copying " + source (the path as given); window events are processed between blocks, so
// the label repaints and the window stays responsive. Afterwards the label is empty.
//
// A failure is final: a stop-icon box titled "INSTALLATION FAILURE" shows the system's text,
// then `end` is asked to end the program. The result is false in that case and the caller
// must not go on.
bool CopyFileWithProgress(const QString& source, const QString& destination, QLabel* progressLabel,
                          MessageBoxes& messages, ProgramEnd& end, CopyMode mode = CopyMode::Plain);

} // namespace vox
