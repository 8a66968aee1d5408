// The log windows on arbitrary call log bytes.
//
// The viewer's totals, worked out on the raw records, whole or in parts, agree with the same
// rules applied to the decoded records, and the carries keep the total time: hours, minutes and
// seconds add up to the sum of the counted calls' lengths, and so do the totals by name and by
// month.
//
// The editor's lines, after any mix of marks, deletions, calls saved meanwhile and
// rewrites, are the lines the editing rules give on plain text; each line stands for its
// record with only the mark changed, and every rewrite stores the listed records followed
// by the calls saved since the log was loaded, byte for byte.
//
// The editing script comes from the end of the input, the log's bytes from the rest.
#include "common/ansi.h"
#include "data/calllog.h"
#include "data/callloglines.h"
#include "data/callsummary.h"
#include "data/calltotals.h"
#include "scratchdir.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace vox;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// The totals by name and by month each add up to the viewer's count and time.
void checkGroups(const QList<CallGroupTotal>& groups, qint64 calls, qint64 seconds)
{
    qint64 groupCalls = 0;
    qint64 groupSeconds = 0;
    for (const CallGroupTotal& group : groups) {
        check(group.calls > 0 && group.seconds >= 0);
        groupCalls += group.calls;
        groupSeconds += group.seconds;
    }
    check(groupCalls == calls && groupSeconds == seconds);
}

void checkSummary(QByteArrayView log, qint64 calls, qint64 seconds)
{
    const CallSummary summary = SummariseCallLog(log);
    check(summary.calls == calls && summary.seconds == seconds);
    checkGroups(summary.byName, calls, seconds);
    checkGroups(summary.byMonth, calls, seconds);
}

// The same totals taken as the viewer takes them: in parts totalled apart, joined in file
// order while both sides are plain sums, and from the first part that is not on added call
// by call.
void checkPartTotals(QByteArrayView log, const CallTotals& totals)
{
    const qsizetype count = CallRecordCount(log);
    const qsizetype part = 1 + count % 7;
    CallLogTotaller whole;
    for (qsizetype first = 0; first < count; first += part) {
        const QByteArrayView records =
            log.sliced(first * kCallRecordSize, std::min(part, count - first) * kCallRecordSize);
        CallLogTotaller apart;
        apart.add(records);
        if (!whole.join(apart))
            whole.add(records);
    }
    check(whole.totals() == totals);
}

void checkTotals(QByteArrayView log)
{
    const CallTotals totals = TotalCallLog(log);
    CallTotals decoded;
    qint64 calls = 0;
    qint64 seconds = 0;
    for (qsizetype i = 0; i < CallRecordCount(log); ++i) {
        const CallRecord record = CallRecordAt(log, i);
        AddCallToTotals(decoded, record.Mark, record.CallLength);
        if (record.Mark != QLatin1String(" "))
            continue;
        ++calls;
        const QStringView length(record.CallLength);
        seconds += CallLengthPart(length.sliced(0, 1)) * 3600 +
                   CallLengthPart(length.sliced(2, 2)) * 60 + CallLengthPart(length.sliced(5, 2));
    }
    check(totals == decoded);
    checkPartTotals(log, totals);
    check(totals.calls == calls);
    check(totals.hours >= 0 && totals.minutes >= 0 && totals.seconds >= 0);
    check(totals.hours * 3600 + totals.minutes * 60 + totals.seconds == seconds);
    checkSummary(log, calls, seconds);
}

// What a mark does to a line of the editor, on plain text.
QString toggled(const QString& line)
{
    if (line.endsWith(u'X'))
        return line.left(71);
    return line + QString(75 - line.size(), u' ') + u'X';
}

// The editor's list as plain lines, each with the record it was loaded from.
struct PlainList
{
    QStringList lines;
    std::vector<QByteArray> loaded;
};

// After every step: the lines as the editing rules give them.
void checkLines(const CallLogLines& lines, const PlainList& plain)
{
    check(lines.count() == plain.lines.size());
    for (qsizetype i = 0; i < lines.count(); ++i)
        check(lines.line(i) == plain.lines[i]);
}

// At every rewrite and at the end: each line's record and mark, what a rewrite stores and
// the viewer's text.
void checkRecords(const CallLogLines& lines, const PlainList& plain)
{
    QByteArray records;
    QString text;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QString& line = plain.lines[i];
        check(line.size() == 71 || line.size() == 72 || line.size() == 76);
        const QByteArray record = EncodeCallRecord(ParseCallLogLine(line));
        check(record.size() == kCallRecordSize);
        // Only the mark may differ from the record as loaded.
        check(QByteArrayView(record).sliced(1) ==
              QByteArrayView(plain.loaded[size_t(i)]).sliced(1));
        check(lines.mark(i) == record[0]);
        check(lines.record(i) == record);
        records += record;
        text += line + QLatin1String("\r\n");
    }
    check(lines.records() == records);
    check(lines.text() == text);
}

QByteArray fileBytes()
{
    QFile file(kCallLogFile);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

enum Step
{
    Mark,
    Delete,
    SaveCall,
    Rewrite,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterScratchDirectory();
    FuzzedDataProvider input(data, size);
    std::vector<std::pair<int, std::uint32_t>> script(input.ConsumeIntegralInRange<int>(0, 12));
    for (auto& [step, argument] : script) {
        step = input.ConsumeIntegralInRange<int>(Mark, Rewrite);
        argument = input.ConsumeIntegral<std::uint32_t>();
    }
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray log(rest.data(), qsizetype(rest.size()));

    checkTotals(log);

    {
        QFile file(kCallLogFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(log) != log.size())
            std::abort();
    }
    CallLogLines lines;
    check(FillLogEditor(lines).ok());
    const qsizetype count = CallRecordCount(log);
    check(lines.listedRecords() == count);
    PlainList plain;
    for (qsizetype i = 0; i < count; ++i) {
        plain.loaded.push_back(
            QByteArrayView(log).sliced(i * kCallRecordSize, kCallRecordSize).toByteArray());
        plain.lines.append(CallLogLine(DecodeCallRecord(plain.loaded.back())));
    }
    checkLines(lines, plain);
    checkRecords(lines, plain);

    QByteArray savedMeanwhile; // calls appended to the file after the list's records
    for (const auto& [step, argument] : script) {
        switch (step) {
        case Mark: {
            if (lines.isEmpty())
                break;
            const qsizetype index = qsizetype(argument % quint64(lines.count()));
            lines.toggleMark(index);
            plain.lines[index] = toggled(plain.lines[index]);
            break;
        }
        case Delete: {
            std::vector<bool> selected(size_t(lines.count()));
            for (size_t i = 0; i < selected.size(); ++i)
                selected[i] = (argument >> (i % 32)) & 1;
            lines.removeLines(selected);
            for (size_t i = selected.size(); i-- > 0;) {
                if (selected[i]) {
                    plain.lines.removeAt(qsizetype(i));
                    plain.loaded.erase(plain.loaded.begin() + qsizetype(i));
                }
            }
            break;
        }
        case SaveCall: {
            const CallRecord call{QStringLiteral(" "),        QStringLiteral("12-31-1996"),
                                  QStringLiteral("02:35 PM"), QStringLiteral("Saved meanwhile"),
                                  QString::number(argument),  QStringLiteral("0:00:01")};
            check(AppendCallRecord(call).ok());
            savedMeanwhile += EncodeCallRecord(call);
            break;
        }
        case Rewrite:
            checkRecords(lines, plain);
            check(RewriteCallLog(lines).ok());
            check(lines.listedRecords() == lines.count());
            check(fileBytes() == lines.records() + savedMeanwhile);
            break;
        }
        checkLines(lines, plain);
    }
    checkRecords(lines, plain);
    return 0;
}
