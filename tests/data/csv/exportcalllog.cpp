// exportcalllog <csv file>: exports "PHONE.LOG" of the working directory, for the script
// that reads the export back with another CSV reader.
#include "data/calllogcsv.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const vox::ExportResult result = vox::ExportCallLog(QString::fromLocal8Bit(argv[1]));
    if (!result.ok()) {
        QTextStream(stderr) << result.fileResult.message() << '\n';
        return 1;
    }
    return 0;
}
