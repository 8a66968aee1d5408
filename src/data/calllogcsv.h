#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The call log as a spreadsheet: CSV (see CsvWriter) with one header row and one row a
// record of "PHONE.LOG", in file order, a trailing partial record left out. The columns:
//   Marked   "yes" for a call the log editor marked, "no" for one the viewer counts; like
//            the viewer, any mark but a space is marked
//   Date     ISO 8601, "1996-12-31"
//   Time     24 hours, "14:35"
//   Name, Number
//   Length   "h:mm:ss" as logged
//   Seconds  the length in seconds; empty when the length is not a time (below)
// Every field loses its trailing padding spaces. A date, time or length that is not in the
// form the call timer writes (a record damaged or written by hand) is exported as the
// record's text, so that nothing is lost or made up; the Seconds of such a length stay
// empty, and it is a time only as "h:mm:ss" with minutes and seconds below 60.
namespace vox {

// Called every few thousand records and at the end with the records done and the record
// count; returning false cancels the export.
using ExportProgress = std::function<bool(qsizetype done, qsizetype total)>;

struct ExportResult
{
    FileResult fileResult;
    bool cancelled = false; // nothing was written
    bool ok() const { return fileResult.ok() && !cancelled; }
};

// The Date, Time and Seconds columns of a record's fields.
QString CsvCallDate(QStringView callDate);
QString CsvCallTime(QStringView callTime);
// The length in seconds when it is a time; nullopt otherwise.
std::optional<qint64> CallLengthTimeSeconds(QStringView callLength);

// The CSV of a call log file's bytes; nullopt when `progress` cancelled it.
std::optional<QByteArray> CallLogCsv(QByteArrayView logBytes, const ExportProgress& progress = {});

// Reads "PHONE.LOG" and writes its CSV to `csvPath` as a whole file: a failure (a full disk)
// or a cancel leaves the file at `csvPath` as it was, or none.
ExportResult ExportCallLog(const QString& csvPath, const ExportProgress& progress = {});

} // namespace vox
