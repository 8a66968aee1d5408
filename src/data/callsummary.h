#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// Totals by person and by month of the calls the log viewer counts: only unmarked calls
// (mark exactly a space), each call's length read as the viewer reads it
// (CallLengthSeconds), so that the groups' counts and seconds add up to the viewer's count
// and total time for the whole log.
//
// Names group as a person would read them: the name without its padding, blanks at either
// end and runs of blanks inside reduced to one space, and letter case ignored ("SMITH",
// "Smith " and " smith" are one person); accents count ("José" is not "Jose"). A group shows
// the first form of its name in the log. Months are the calls' dates "12-31-1996" as
// "1996-12"; calls whose date is not a date are totalled under an empty month.
namespace vox {

struct CallGroupTotal
{
    QString key; // the name, or the month "1996-12"
    qint64 calls = 0;
    qint64 seconds = 0;
    friend bool operator==(const CallGroupTotal&, const CallGroupTotal&) = default;
};

struct CallSummary
{
    QList<CallGroupTotal> byName;  // by name, letter case ignored
    QList<CallGroupTotal> byMonth; // oldest first, the empty month last
    qint64 calls = 0;
    qint64 seconds = 0;
    // The key of each group of `byName`, which it is sorted by (its name with blanks
    // reduced, letter case folded): a table that sorts by name needs not fold them again.
    QList<QString> byNameKeys;
};

// The key a name is grouped and sorted by (see above): blanks reduced, letter case folded.
QString CallNameKey(const QString& name);

// The summary of every whole record of a call log file's bytes, in one pass.
CallSummary SummariseCallLog(QByteArrayView logBytes);
// The same of "PHONE.LOG" (created empty when missing), read a block at a time. On a
// failure `summary` is left empty. `progress` (if any) hears how many of the log's records
// were read after each block; when it returns false the reading stops, and what `summary`
// then holds is only part of the log.
FileResult
SummariseCallLogFile(CallSummary& summary,
                     const std::function<bool(qsizetype read, qsizetype total)>& progress = {});

// "h:mm:ss", the hours as many as there are: 0:04:07, 125:00:00.
QString CallSecondsText(qint64 seconds);

// The CSV of a table (see CsvWriter): a header row of `keyHeading`, "Calls", "Total time"
// and "Seconds", then a row a group: its key, count, CallSecondsText and seconds.
QByteArray CallSummaryCsv(const QList<CallGroupTotal>& groups, const QString& keyHeading);

// Writes CallSummaryCsv to `path` as a whole file: after a failure the file at `path` is
// the one that was there before, or none.
FileResult ExportCallSummary(const QString& path, const QList<CallGroupTotal>& groups,
                             const QString& keyHeading);

} // namespace vox
