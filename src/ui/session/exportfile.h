#pragma once

#include <QString>

class QWidget;

namespace vox {

class FileChooser;
class MessageBoxes;

// What an export asks the user for: where to write, and under which name first.
struct ExportFileRequest
{
    QString caption;       // the dialog's title; in capitals, the title of its message box
    QString suggestedName; // offered in the export folder: "Phone list.vcf"
    QString filter;        // "vCard files (*.vcf)"
    QString suffix;        // added to a name typed without one: "vcf"
};

// The file an export writes, chosen by the user; empty when the user cancelled. A choice of
// one of the dialer's own files (the phone list, the call log...) is refused with a box,
// since the export would replace what it exports, and the user chooses again.
QString ChooseExportFile(FileChooser& files, MessageBoxes& messages, QWidget* parent,
                         const ExportFileRequest& request);

inline const QString kOwnFileText =
    QStringLiteral("%1 is one of Voxtally's own files. Choose another name for the export.");

} // namespace vox
