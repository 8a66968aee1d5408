// exportcontacts <vcf file>: exports "ADDRESS.lst" of the working directory as vCard, for
// the script that reads the export back with another program's vCard reader.
#include "data/phonelist.h"
#include "data/vcardwriter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QList<vox::PhoneEntry> entries;
    vox::FileResult result = vox::ReadPhoneEntries(entries);
    if (result)
        result = vox::ExportVCard(QString::fromLocal8Bit(argv[1]), entries);
    if (!result) {
        QTextStream(stderr) << result.message() << '\n';
        return 1;
    }
    return 0;
}
