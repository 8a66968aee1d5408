#include "data/callsummary.h"

#include "common/ansi.h"
#include "common/recordfile.h"
#include "data/calllog.h"
#include "data/calllogrecords.h"
#include "data/calltotals.h"
#include "data/csvwriter.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <map>

namespace vox {
namespace {

// The month of a record's date as yyyymm, or 0 when the date is not "mm-dd-yyyy".
int monthOf(QByteArrayView date)
{
    for (const qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (date[i] < '0' || date[i] > '9')
            return 0;
    }
    if (date[2] != '-' || date[5] != '-')
        return 0;
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    if (month < 1 || month > 12)
        return 0;
    const int year = QByteArrayView(date.sliced(6, 4)).toInt();
    return year * 100 + month;
}

QString monthText(int month)
{
    if (month == 0)
        return {};
    return QStringLiteral("%1-%2")
        .arg(month / 100, 4, 10, QLatin1Char('0'))
        .arg(month % 100, 2, 10, QLatin1Char('0'));
}

// Groups by name. The raw 15 bytes of a record's name are looked up first, so a name is
// decoded and folded only the first time its bytes appear.
class NameGroups
{
public:
    CallGroupTotal& groupOf(QByteArrayView nameField)
    {
        const QByteArray raw = QByteArray::fromRawData(nameField.data(), nameField.size());
        const auto known = m_byBytes.constFind(raw);
        if (known != m_byBytes.constEnd())
            return m_groups[size_t(*known)];
        const QString name = fromAnsi(nameField);
        const QString key = CallNameKey(name);
        auto [at, added] = m_byKey.try_emplace(key, qsizetype(m_groups.size()));
        if (added)
            m_groups.push_back({name.simplified(), 0, 0});
        m_byBytes.insert(QByteArray(nameField.data(), nameField.size()), at->second);
        return m_groups[size_t(at->second)];
    }

    // Sorted by their keys, and the keys.
    void totals(QList<CallGroupTotal>& sorted, QList<QString>& keys) const
    {
        sorted.reserve(qsizetype(m_groups.size()));
        keys.reserve(qsizetype(m_groups.size()));
        for (const auto& [key, index] : m_byKey) {
            sorted.append(m_groups[size_t(index)]);
            keys.append(key);
        }
    }

private:
    QHash<QByteArray, qsizetype> m_byBytes;
    std::map<QString, qsizetype> m_byKey;
    std::vector<CallGroupTotal> m_groups;
};

void addCall(CallGroupTotal& group, qint64 seconds)
{
    ++group.calls;
    group.seconds += seconds;
}

} // namespace

QString CallNameKey(const QString& name)
{
    return name.simplified().toCaseFolded();
}

namespace {

// The summary taken over the log's records a block at a time, in file order.
class Summariser
{
public:
    void add(QByteArrayView records)
    {
        const qsizetype count = CallRecordCount(records);
        for (qsizetype i = 0; i < count; ++i) {
            const QByteArrayView record = records.sliced(i * kCallRecordSize, kCallRecordSize);
            if (record[kMarkField.record] != ' ')
                continue;
            const qint64 seconds = CallLengthSeconds(CallFieldBytes(record, kCallLengthField));
            addCall(m_names.groupOf(CallFieldBytes(record, kCallNameField)), seconds);
            addCall(m_months[monthOf(CallFieldBytes(record, kCallDateField))], seconds);
            ++m_summary.calls;
            m_summary.seconds += seconds;
        }
    }

    CallSummary summary()
    {
        m_names.totals(m_summary.byName, m_summary.byNameKeys);
        for (auto& [month, group] : m_months) {
            group.key = monthText(month);
            if (month != 0)
                m_summary.byMonth.append(group);
        }
        if (const auto undated = m_months.find(0); undated != m_months.end())
            m_summary.byMonth.append(undated->second);
        return std::move(m_summary);
    }

private:
    CallSummary m_summary;
    NameGroups m_names;
    std::map<int, CallGroupTotal> m_months;
};

} // namespace

CallSummary SummariseCallLog(QByteArrayView logBytes)
{
    Summariser summariser;
    summariser.add(logBytes);
    return summariser.summary();
}

FileResult
SummariseCallLogFile(CallSummary& summary,
                     const std::function<bool(qsizetype read, qsizetype total)>& progress)
{
    summary = CallSummary();
    QFile file;
    if (const FileResult opened = OpenCallLogFile(file); !opened)
        return opened;
    Summariser summariser;
    const qsizetype total = qsizetype(file.size() / kCallRecordSize);
    qsizetype done = 0;
    const qsizetype read = ReadRecordBlocks(file, 0, total, [&](QByteArrayView records) {
        summariser.add(records);
        done += CallRecordCount(records);
        return !progress || progress(done, total);
    });
    if (read < 0)
        return FileResult::failure(file.fileName(), qt_error_string(errno));
    summary = summariser.summary();
    return FileResult::success();
}

QString CallSecondsText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray CallSummaryCsv(const QList<CallGroupTotal>& groups, const QString& keyHeading)
{
    QByteArray out;
    CsvWriter csv(out);
    csv.field(keyHeading);
    for (const char* heading : {"Calls", "Total time", "Seconds"})
        csv.utf8Field(heading);
    csv.endRow();
    for (const CallGroupTotal& group : groups) {
        csv.field(group.key);
        csv.utf8Field(QByteArray::number(group.calls));
        csv.field(CallSecondsText(group.seconds));
        csv.utf8Field(QByteArray::number(group.seconds));
        csv.endRow();
    }
    return out;
}

FileResult ExportCallSummary(const QString& path, const QList<CallGroupTotal>& groups,
                             const QString& keyHeading)
{
    return WriteWholeFile(path, CallSummaryCsv(groups, keyHeading));
}

} // namespace vox
