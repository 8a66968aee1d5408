// The call log at 100k, 1M and 5M calls (other sizes as arguments): what the viewer and the
// editor do with the file when they open, against `cat` of it to /dev/null and `wc -l` of
// it; and Mark and Delete of one line against `cp` of the file and `sync` of the copy. The
// log is made in a temporary directory.
//   build/release/bench/bench_calllogfile [sizes...]
#include "benchsupport.h"
#include "data/calllog.h"
#include "data/callloglines.h"
#include "data/calltotals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vox;
using namespace vox::bench;

namespace {

const QString kCopy = QStringLiteral("copy.LOG");

// What the viewer's data layer does when it opens: the file's totals read, its lines kept
// to be read as they are drawn.
void viewerLoad(qint64 size)
{
    const double program = MedianMs(Runs(), [size] {
        CallLogLines lines;
        CallTotals totals;
        if (!FillLogViewer(lines, totals) || lines.count() != size || totals.calls <= 0)
            qFatal("the log did not load");
    });
    const Command cat{{QStringLiteral("cat"), kCallLogFile}, {}, QStringLiteral("/dev/null"), {}};
    PrintRow({QStringLiteral("call log viewer load (FillLogViewer: totals, lines)"),
              SizeText(size, "calls"), program, Shown(cat), MedianProcessMs(Runs(), cat),
              double(size)});
}

// The editor's list, until it is ready to be shown and until it holds its copy of the log
// (made in the background from 65,536 calls on).
void editorLoad(qint64 size)
{
    const auto load = [size](bool untilCopied) {
        return MedianMs(Runs(), [size, untilCopied] {
            CallLogLines lines;
            if (!FillLogEditor(lines) || lines.count() != size ||
                (untilCopied && !lines.waitForRecords()))
                qFatal("the editor's list did not load");
        });
    };
    const Command wc{{QStringLiteral("wc"), QStringLiteral("-l"), kCallLogFile},
                     {},
                     QStringLiteral("/dev/null"),
                     {}};
    const double reference = MedianProcessMs(Runs(), wc);
    PrintRow({QStringLiteral("call log editor load (FillLogEditor)"), SizeText(size, "calls"),
              load(false), Shown(wc), reference, double(size)});
    PrintRow({QStringLiteral("the same until its copy of the log is made"), SizeText(size, "calls"),
              load(true), Shown(wc), reference, double(size)});
}

// `cp` of the log and `sync` of the copy, as one figure.
double copyAndSyncMs()
{
    const Command cp{{QStringLiteral("cp"), kCallLogFile, kCopy}, {}, {}, {}};
    const Command sync{{QStringLiteral("sync"), kCopy}, {}, {}, {}};
    return MedianMs(
        Runs(),
        [&] {
            RunProcess(cp);
            RunProcess(sync);
        },
        [] { QFile::remove(kCopy); });
}

char markByte(qsizetype line)
{
    QFile file(CallLogPath());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(line) * kCallRecordSize))
        qFatal("the log did not open");
    char mark = 0;
    file.getChar(&mark);
    return mark;
}

void markOneLine(qint64 size, double reference)
{
    CallLogLines lines;
    const qsizetype middle = size / 2;
    const double program = MedianMs(
        Runs(),
        [&] {
            if (!StoreCallLogMarks(lines) || markByte(middle) != lines.mark(middle))
                qFatal("the mark was not stored");
        },
        [&] {
            // The copy is done long before a user picks a line.
            if (!FillLogEditor(lines) || !lines.waitForRecords())
                qFatal("the editor's list did not load");
            lines.toggleMark(middle);
        });
    PrintRow({QStringLiteral("Mark one line (StoreCallLogMarks)"), SizeText(size, "calls"), program,
              QStringLiteral("cp of the log, sync of the copy"), reference, 0});
}

void deleteOneLine(qint64 size, double reference)
{
    CallLogLines lines;
    qsizetype deleted = 0;
    QByteArray next; // the record after the deleted one, which takes its place
    const double program = MedianMs(
        Runs(),
        [&] {
            if (!RewriteCallLog(lines))
                qFatal("the log was not rewritten");
        },
        [&] {
            // The copy is done long before a user picks a line.
            if (!FillLogEditor(lines) || !lines.waitForRecords())
                qFatal("the editor's list did not load");
            std::vector<bool> selected(size_t(lines.count()), false);
            deleted = lines.count() / 2;
            selected[size_t(deleted)] = true;
            next = lines.record(deleted + 1);
            lines.removeLines(selected);
        });
    QFile file(CallLogPath());
    if (file.size() != (size - Runs()) * kCallRecordSize || !file.open(QIODevice::ReadOnly) ||
        !file.seek(deleted * kCallRecordSize) || file.read(kCallRecordSize) != next)
        qFatal("the line was not deleted");
    PrintRow({QStringLiteral("Delete one line (RewriteCallLog)"), SizeText(size, "calls"), program,
              QStringLiteral("cp of the log, sync of the copy"), reference, double(size)});
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = TableArguments();
    for (const qint64 size : Sizes(arguments, {100000, 1000000, 5000000})) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("no temporary directory");
        WriteFile(kCallLogFile, GeneratedCallLog(size));
        viewerLoad(size);
        editorLoad(size);
        const double reference = copyAndSyncMs();
        markOneLine(size, reference);
        deleteOneLine(size, reference);
        QDir::setCurrent(QDir::tempPath());
    }
    return 0;
}
