#include "benchsupport.h"

#include "data/calllog.h"
#include "data/phonelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace vox::bench {

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

QString figure(double value, const QString& unit)
{
    if (unit == QLatin1String("MiB"))
        return QString::number(value, 'f', 1) + QStringLiteral(" MiB");
    return QString::number(value, 'f', value < 10 ? 2 : 1) + QLatin1Char(' ') + unit;
}

QString perItem(double value, const QString& unit, double items)
{
    if (items <= 0)
        return QStringLiteral("-");
    if (unit == QLatin1String("MiB"))
        return QString::number(value * 1024 * 1024 / items, 'f', 0) + QStringLiteral(" B");
    const double ns = value * 1e6 / items;
    return ns < 10 ? QString::number(ns, 'f', 2) + QStringLiteral(" ns")
                   : QString::number(ns, 'f', 0) + QStringLiteral(" ns");
}

} // namespace

double MedianMs(int runs, const std::function<void()>& work, const std::function<void()>& setup)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        const double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

namespace {

constexpr char kMemoryMeterOption[] = "--peak-memory-of";

// Starts `argv` with this process's environment plus `extra`, and waits for its end.
int spawnAndWait(char* const argv[], char* const envp[], posix_spawn_file_actions_t* actions,
                 rusage& usage)
{
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], actions, nullptr, argv, envp);
    if (spawned != 0)
        qFatal("cannot start %s: %s", argv[0], std::strerror(spawned));
    int status = 0;
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

bool RunAsMemoryMeter(int argc, char* argv[], int& exitCode)
{
    if (argc < 4 || std::strcmp(argv[1], kMemoryMeterOption) != 0)
        return false;
    rusage usage{};
    exitCode = spawnAndWait(argv + 3, environ, nullptr, usage);
    if (FILE* report = std::fopen(argv[2], "w")) {
        std::fprintf(report, "%ld\n", usage.ru_maxrss);
        std::fclose(report);
    }
    return true;
}

ProcessRun RunProcess(const Command& command)
{
    std::vector<QByteArray> arguments;
    const QByteArray report = QFile::encodeName(QDir::temp().filePath(
        QStringLiteral("voxtal-bench-peak-%1").arg(QCoreApplication::applicationPid())));
    if (command.measureMemory) {
        arguments.push_back(QFile::encodeName(QCoreApplication::applicationFilePath()));
        arguments.push_back(kMemoryMeterOption);
        arguments.push_back(report);
    }
    for (const QString& argument : command.argv)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    for (const QString& variable : command.environment)
        variables.push_back(variable.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray input = command.input.toLocal8Bit();
    const QByteArray output = command.output.toLocal8Bit();
    if (!input.isEmpty())
        posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    if (!output.isEmpty())
        posix_spawn_file_actions_addopen(&actions, 1, output.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ProcessRun run;
    rusage usage{};
    const double start = NowMs();
    const int status = spawnAndWait(argv.data(), envp.data(), &actions, usage);
    run.ms = NowMs() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        qFatal("%s failed", qPrintable(Shown(command)));
    run.peakRssKb = usage.ru_maxrss;
    if (command.measureMemory) {
        QFile peak(QFile::decodeName(report));
        if (!peak.open(QIODevice::ReadOnly))
            qFatal("no memory figure for %s", qPrintable(Shown(command)));
        run.peakRssKb = peak.readAll().trimmed().toLongLong();
        peak.remove();
    }
    return run;
}

double MedianProcessMs(int runs, const Command& command)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(RunProcess(command).ms);
    return Median(times);
}

QString Shown(const Command& command)
{
    QString text = command.environment.join(u' ');
    if (!text.isEmpty())
        text += u' ';
    text += command.argv.join(u' ');
    if (!command.input.isEmpty())
        text += QStringLiteral(" < file");
    if (command.output == QLatin1String("/dev/null"))
        text += QStringLiteral(" > /dev/null");
    return text;
}

void PrintHeader()
{
    std::printf("| work | size | program | reference | reference's | ratio | program an item |\n");
    std::printf("|---|---|---:|---|---:|---:|---:|\n");
    std::fflush(stdout);
}

QStringList TableArguments()
{
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.removeAll(QStringLiteral("--no-header")))
        PrintHeader();
    return arguments;
}

void PrintRatioLine(const char* what, double ms, const char* reference, double referenceMs)
{
    qInfo("%s: %.0f ms; %s: %.0f ms; ratio %.1f", what, ms, reference, referenceMs,
          ms / referenceMs);
}

void PrintRow(const Row& row)
{
    const double ratio = row.referenceFigure > 0 ? row.program / row.referenceFigure : 0;
    std::printf("| %s | %s | %s | %s | %s | %.2f× | %s |\n", qPrintable(row.work),
                qPrintable(row.size), qPrintable(figure(row.program, row.unit)),
                qPrintable(row.reference), qPrintable(figure(row.referenceFigure, row.unit)), ratio,
                qPrintable(perItem(row.program, row.unit, row.items)));
    std::fflush(stdout);
}

QList<qint64> Sizes(const QStringList& arguments, const QList<qint64>& defaults)
{
    QList<qint64> sizes;
    for (QString argument : arguments) {
        qint64 factor = 1;
        if (argument.endsWith(u'k')) {
            factor = 1000;
            argument.chop(1);
        } else if (argument.endsWith(u'M')) {
            factor = 1000000;
            argument.chop(1);
        }
        bool ok = false;
        const qint64 value = argument.toLongLong(&ok);
        if (ok && value >= 0)
            sizes.append(value * factor);
    }
    return sizes.isEmpty() ? defaults : sizes;
}

QString SizeText(qint64 count, const char* items)
{
    const QString number = count % 1000000 == 0 ? QString::number(count / 1000000) + u'M'
                           : count % 1000 == 0  ? QString::number(count / 1000) + u'k'
                                                : QString::number(count);
    return number + u' ' + QLatin1String(items);
}

int Runs()
{
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("VOXTAL_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : 5;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

namespace {

QList<QByteArray> surnames()
{
    const char* starts[] = {"Ab",  "Bar",    "Car",   "Del", "Ek",  "Fitz", "Gar", "Hol", "Ing",
                            "Jo",  "Kr\xfc", "L\xe9", "Mac", "Nor", "O'",   "Pe",  "Qu",  "Ros",
                            "Sch", "T\xf6",  "Ul",    "Van", "Wil", "Xa",   "Yo",  "Zi"};
    const char* ends[] = {"son", "er",   "mann", "ley", "ski",  "ez",
                          "ini", "ford", "berg", "ov",  "\xe9", "sen"};
    QList<QByteArray> names;
    for (const char* start : starts)
        for (const char* end : ends)
            names.append(QByteArray(start) + end);
    return names;
}

const QList<QByteArray> kGivenNames{"Ann",
                                    "Bob",
                                    "Carla",
                                    "Dan",
                                    "Eve",
                                    "Fran\xe7ois",
                                    "Gus",
                                    "Hanna",
                                    "Ida",
                                    "Jan",
                                    "Karl",
                                    "Lena",
                                    "Mike",
                                    "Nina",
                                    "Otto",
                                    "Paul",
                                    "Quinn",
                                    "Rita",
                                    "Sam",
                                    "Tom",
                                    "Ulla",
                                    "Vera",
                                    "Walt",
                                    "Xenia",
                                    "Yves",
                                    "Zoe",
                                    "\xc9mile",
                                    "Ren\xe9"
                                    "e",
                                    "J\xfcrgen",
                                    "Bj\xf6rn",
                                    "\x8a"
                                    "arka",
                                    "Chlo\xeb"};

QByteArray field(const QByteArray& text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

} // namespace

QByteArray GeneratedPhoneList(qint64 count)
{
    const QList<QByteArray> families = surnames();
    QRandomGenerator random(42);
    QByteArray bytes;
    bytes.reserve(count * kPhoneRecordSize);
    for (qint64 i = 0; i < count; ++i) {
        QByteArray name = families[random.bounded(int(families.size()))] + ", " +
                          kGivenNames[random.bounded(int(kGivenNames.size()))];
        if (i % 7 == 0)
            name = name.toUpper(); // ASCII letters only, as typed in capitals
        char number[32];
        std::snprintf(number, sizeof number, "1-%03d-555-%04d", int(random.bounded(200, 999)),
                      int(random.bounded(10000)));
        bytes += field(name, kNameWidth) + field(number, kNumberWidth);
    }
    return bytes;
}

QByteArray PhoneListLinesText(const QByteArray& phoneList, bool sortByNumber)
{
    const qsizetype count = phoneList.size() / kPhoneRecordSize;
    QByteArray text;
    text.reserve(count * (kPhoneListLineLength + 1));
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView record =
            QByteArrayView(phoneList).sliced(i * kPhoneRecordSize, kPhoneRecordSize);
        const QByteArrayView name = record.first(kNameWidth);
        const QByteArrayView number = record.sliced(kNameWidth);
        text += sortByNumber ? number : name;
        text += '\t';
        text += sortByNumber ? name : number;
        text += '\n';
    }
    return text;
}

QByteArray GeneratedCallLog(qint64 count)
{
    // Ten thousand calls, over and over: the work does not depend on what the fields hold.
    constexpr int kDistinct = 10000;
    QByteArray block;
    for (int i = 0; i < kDistinct; ++i) {
        const CallRecord call{i % 10 == 0 ? QStringLiteral("X") : QStringLiteral(" "),
                              QStringLiteral("%1-%2-1996")
                                  .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                              QStringLiteral("02:35 PM"),
                              QStringLiteral("Caller %1").arg(i % 5000),
                              QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0')),
                              QStringLiteral("0:%1:%2")
                                  .arg(i % 60, 2, 10, QLatin1Char('0'))
                                  .arg(i % 59, 2, 10, QLatin1Char('0'))};
        block += EncodeCallRecord(call);
    }
    QByteArray bytes;
    bytes.reserve(count * kCallRecordSize);
    for (qint64 left = count; left > 0; left -= kDistinct)
        bytes += block.first(std::min<qint64>(left, kDistinct) * kCallRecordSize);
    return bytes;
}

} // namespace vox::bench
