#pragma once

#include <QString>

class QWidget;

namespace vox {

class FileChooser;
class MessageBoxes;

inline const QString kExportContactsTitle = QStringLiteral("EXPORT CONTACTS");
inline const QString kEmptyListText =
    QStringLiteral("The phone list is empty: there are no contacts to export.");

// Edit > Export Contacts...: the phone list as a vCard 4.0 file where the user chooses. The
// file is written whole or not at all (a full disk leaves the one that was there, or none),
// and a failure is shown in a box over `parent`. Returns the path written, empty when
// nothing was.
QString ExportContacts(FileChooser& files, MessageBoxes& messages, QWidget* parent);

} // namespace vox
