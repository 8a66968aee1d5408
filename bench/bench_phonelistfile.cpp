// The phone list at 10k, 100k and 1M entries (other sizes as arguments: 50k 2M): loading
// and sorting it for the main window's list, in both orders, against `LC_ALL=C sort -f` of
// the same lines; and at 1M entries the peak memory of a process that holds the loaded list
// against that of `sort -f` on them. The files are made in a temporary directory.
//   build/release/bench/bench_phonelistfile [sizes...]
#include "benchsupport.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace vox;
using namespace vox::bench;

namespace {

constexpr char kHoldOption[] = "--hold-phone-list";
constexpr qint64 kMemorySize = 1000000;

// The child whose memory is measured: the list of the working directory, loaded and held.
int holdPhoneList()
{
    PhoneListIndex list;
    if (!FillPhoneList(false, list))
        return 1;
    std::printf("%lld\n", qlonglong(list.count()));
    return 0;
}

const char* orderName(bool sortByNumber)
{
    return sortByNumber ? "by number" : "by name";
}

QString linesFile(bool sortByNumber)
{
    return sortByNumber ? QStringLiteral("lines-by-number.txt")
                        : QStringLiteral("lines-by-name.txt");
}

Command sortCommand(bool sortByNumber)
{
    return {{QStringLiteral("sort"), QStringLiteral("-f"), linesFile(sortByNumber)},
            {},
            QStringLiteral("/dev/null"),
            {QStringLiteral("LC_ALL=C")}};
}

void loadAndSort(qint64 size, bool sortByNumber)
{
    PhoneListIndex list;
    const double program = MedianMs(
        Runs(),
        [&] {
            if (!FillPhoneList(sortByNumber, list) || list.count() != size)
                qFatal("the phone list did not load");
        },
        [&] { list = PhoneListIndex(); });
    const Command sort = sortCommand(sortByNumber);
    PrintRow(
        {QStringLiteral("phone list load + sort, %1").arg(QLatin1String(orderName(sortByNumber))),
         SizeText(size, "entries"), program, Shown(sort), MedianProcessMs(Runs(), sort),
         double(size)});
}

void memory(qint64 size)
{
    const Command hold{{QCoreApplication::applicationFilePath(), QLatin1String(kHoldOption)},
                       {},
                       QStringLiteral("/dev/null"),
                       {},
                       true};
    Command sort = sortCommand(false);
    sort.measureMemory = true;
    const double fileMiB = double(size * kPhoneRecordSize) / (1024 * 1024);
    Row row{QStringLiteral("memory, phone list held (file %1 MiB)").arg(fileMiB, 0, 'f', 1),
            SizeText(size, "entries"),
            double(RunProcess(hold).peakRssKb) / 1024,
            QStringLiteral("peak RSS of ") + Shown(sort),
            double(RunProcess(sort).peakRssKb) / 1024,
            double(size)};
    row.unit = QStringLiteral("MiB");
    PrintRow(row);
}

} // namespace

int main(int argc, char* argv[])
{
    if (int exitCode = 0; RunAsMemoryMeter(argc, argv, exitCode))
        return exitCode;
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String(kHoldOption))
        return holdPhoneList();
    for (const qint64 size : Sizes(TableArguments(), {10000, 100000, 1000000})) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("no temporary directory");
        const QByteArray phoneList = GeneratedPhoneList(size);
        WriteFile(kPhoneListFile, phoneList);
        for (const bool sortByNumber : {false, true})
            WriteFile(linesFile(sortByNumber), PhoneListLinesText(phoneList, sortByNumber));
        for (const bool sortByNumber : {false, true})
            loadAndSort(size, sortByNumber);
        if (size == kMemorySize)
            memory(size);
        QDir::setCurrent(QDir::tempPath());
    }
    return 0;
}
