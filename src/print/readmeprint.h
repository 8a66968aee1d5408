#pragma once

#include "common/fileresult.h"
#include "data/readme.h"
#include "print/printlayout.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vox {

class MessageBoxes;
class PrinterTarget;

inline const QString kReadMeFont = QStringLiteral("arial");
inline const QString kReadMePdfFile = QStringLiteral("voxtal.pdf");

// The lines of the read-me text "voxtal.txt" among `files`, without their line ends (CR LF,
// CR or LF). `found` is false when there is no such file; a file that cannot be read is a
// failure.
FileResult ReadReadMeLines(const ProgramFiles& files, QStringList& lines, bool& found);

// The read-me printout: title "VOXTALLY", the lines at column 10, 45 on the first page and 46
// on the others.
PagedPrintout ReadMePrintout(QStringList lines, const PrintMetrics& metrics);

// Prints "voxtal.txt" in 12-point "arial" with the hourglass showing, putting the printer's
// font name back afterwards. A missing file shows the "Voxtal.txt not found " box and prints
// nothing. Returns whether the text was printed or saved.
bool PrintReadMe(PrinterTarget& printer, MessageBoxes& messages, const ProgramFiles& files,
                 QWidget* parent);

} // namespace vox
