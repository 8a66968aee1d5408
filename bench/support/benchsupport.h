#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the comparing benchmarks share: timing the program's own work in this process and a
// reference command as a whole child process in the same run, medians of several runs, and
// the table every benchmark prints one row a measurement of (bench/compare gathers them).
namespace vox::bench {

double NowMs();

// The median of `values` (the mean of the middle two of an even count).
double Median(std::vector<double> values);
// The median of `runs` timings of `work`, in milliseconds; `setup` (if any) runs untimed
// before each.
double MedianMs(int runs, const std::function<void()>& work,
                const std::function<void()>& setup = {});

// A command run as a child process from exec to exit, its standard input and output
// redirected to files ("" keeps this process's).
struct Command
{
    QStringList argv;
    QString input;
    QString output;
    QStringList environment; // NAME=value added to this process's
    // Run through a small process of this program that reports the command's peak memory:
    // a child started straight from a large process would count that one's memory as its
    // own (the kernel keeps the larger of the two at exec).
    bool measureMemory = false;
};

struct ProcessRun
{
    double ms = 0;
    qint64 peakRssKb = 0; // the child's peak resident memory
};

ProcessRun RunProcess(const Command& command);
// At the start of main(): runs as that small process when started as one, and tells so.
bool RunAsMemoryMeter(int argc, char* argv[], int& exitCode);
double MedianProcessMs(int runs, const Command& command);
QString Shown(const Command& command);

// One row of the table: the work, its size, the program's figure, the reference's and
// their ratio, and the program's cost an item.
struct Row
{
    QString work;
    QString size;
    double program = 0;
    QString reference;
    double referenceFigure = 0;
    double items = 0;
    QString unit = QStringLiteral("ms"); // of both figures
};

void PrintHeader();
// The program's arguments after its name, with the table's header printed first unless
// `--no-header` is among them (bench/compare prints one header for all), which is taken out.
QStringList TableArguments();
void PrintRow(const Row& row);
// One line "what: ms; reference: ms; ratio", for the benchmarks that time steps in-process.
void PrintRatioLine(const char* what, double ms, const char* reference, double referenceMs);

// "100k", "1M": the sizes the benchmarks run at, as given on their command lines.
QList<qint64> Sizes(const QStringList& arguments, const QList<qint64>& defaults);
QString SizeText(qint64 count, const char* items);

// Runs of each timing: VOXTAL_BENCH_RUNS, 5 unless set.
int Runs();

// A generated file, written in blocks.
void WriteFile(const QString& path, const QByteArray& bytes);

// A phone list of `count` entries: names of a few hundred surnames and given names (some
// with Windows-1252 letters, many alike), numbers of several areas.
QByteArray GeneratedPhoneList(qint64 count);
// The same entries as the lines of the main window's list, one a text line.
QByteArray PhoneListLinesText(const QByteArray& phoneList, bool sortByNumber);
// A call log of `count` calls, every tenth marked.
QByteArray GeneratedCallLog(qint64 count);

} // namespace vox::bench
