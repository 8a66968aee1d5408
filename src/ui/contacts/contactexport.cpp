#include "ui/contacts/contactexport.h"

#include "common/busycursor.h"
#include "common/messages.h"
#include "data/phonelist.h"
#include "data/vcardwriter.h"
#include "ui/session/exportfile.h"

namespace vox {

QString ExportContacts(FileChooser& files, MessageBoxes& messages, QWidget* parent)
{
    QList<PhoneEntry> entries;
    if (const FileResult read = ReadPhoneEntries(entries); !read) {
        ShowFileError(messages, parent, read);
        return {};
    }
    if (entries.isEmpty()) {
        messages.show(parent, MessageStyle::Exclamation, kExportContactsTitle, kEmptyListText);
        return {};
    }
    const QString path =
        ChooseExportFile(files, messages, parent,
                         {QStringLiteral("Export Contacts"), QStringLiteral("Phone list.vcf"),
                          QStringLiteral("vCard files (*.vcf)"), QStringLiteral("vcf")});
    if (path.isEmpty())
        return {};
    FileResult written;
    {
        BusyCursor busy;
        written = ExportVCard(path, entries);
    }
    if (!written) {
        ShowFileError(messages, parent, written);
        return {};
    }
    return path;
}

} // namespace vox
