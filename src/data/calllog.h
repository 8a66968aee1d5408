#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The call log file "PHONE.LOG": 57-byte records in the order of the calls, Windows-1252,
// no header; and the 72-character text line the log windows and the report show for a
// record.
namespace vox {

inline constexpr int kMarkWidth = 1;
inline constexpr int kCallDateWidth = 10;
inline constexpr int kCallTimeWidth = 8;
inline constexpr int kCallNameWidth = 15;
inline constexpr int kCallNumberWidth = 16;
inline constexpr int kCallLengthWidth = 7;
inline constexpr int kCallRecordSize = 57;
inline constexpr int kCallLogLineLength = 72;
inline const QString kCallLogFile = QStringLiteral("PHONE.LOG");

// Where a field lies: its first byte in the record, its first character in the record's
// CallLogLine and its width, the same in both. The fields follow each other in the record
// in this order; in the line they stand three spaces apart, date first and mark last.
struct CallField
{
    qsizetype record;
    qsizetype line;
    qsizetype width;
};
inline constexpr CallField kMarkField{0, kCallLogLineLength - kMarkWidth, kMarkWidth};
inline constexpr CallField kCallDateField{1, 0, kCallDateWidth};
inline constexpr CallField kCallTimeField{11, 13, kCallTimeWidth};
inline constexpr CallField kCallNameField{19, 24, kCallNameWidth};
inline constexpr CallField kCallNumberField{34, 42, kCallNumberWidth};
inline constexpr CallField kCallLengthField{50, 61, kCallLengthWidth};

// A field's bytes in a record.
inline QByteArrayView CallFieldBytes(QByteArrayView record, const CallField& field)
{
    return record.sliced(field.record, field.width);
}

// The call log file every operation reads and writes: "PHONE.LOG", or the file of that name
// in another letter case when only that one exists.
QString CallLogPath();

// One call. Read from the file every field holds all its characters; values longer than a
// field are cut and shorter ones padded with spaces when the record is stored.
struct CallRecord
{
    QString Mark;       // "X" when marked in the log editor, else a space
    QString CallDate;   // 12-31-1996
    QString CallTime;   // 02:35 PM
    QString Name;       // 15 characters
    QString Number;     // 16 characters
    QString CallLength; // 0:04:07
    friend bool operator==(const CallRecord&, const CallRecord&) = default;
};

QByteArray EncodeCallRecord(const CallRecord& record);
CallRecord DecodeCallRecord(QByteArrayView record);
// The number of whole records in a file's bytes; a trailing partial record is not one.
inline qsizetype CallRecordCount(QByteArrayView bytes)
{
    return bytes.size() / kCallRecordSize;
}
// Record `index` (from 0) of a file's bytes.
CallRecord CallRecordAt(QByteArrayView bytes, qsizetype index);

// Date, time, name, number, length and mark, three spaces between them: 72 characters. A
// control character stands as its Unicode control picture (U+2400 to U+241F, U+2421), so
// the line never breaks and every field keeps its place.
QString CallLogLine(const CallRecord& record);
// A line turned back into a record by position; the mark is the line's last character,
// whatever the line's length. Control pictures turn back into their control characters.
// Each line of the log editor stands for the record this gives (CallLogLines::record).
CallRecord ParseCallLogLine(QStringView line);

// Writes `record` as the new last record (over a trailing partial record); a failed write
// leaves the file as it was. Control characters are left out of every field.
FileResult AppendCallRecord(const CallRecord& record);

// The whole file (created empty when missing).
FileResult ReadCallLog(QByteArray& bytes);

} // namespace vox
