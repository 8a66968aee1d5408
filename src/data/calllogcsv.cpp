#include "data/calllogcsv.h"

#include "common/ansi.h"
#include "common/recordfile.h"
#include "data/calllog.h"
#include "data/calllogrecords.h"
#include "data/csvwriter.h"

#include <QDate>
#include <QFile>

#include <array>

namespace vox {
namespace {

constexpr qsizetype kProgressStep = 16384;
// The CSV text gathered before it is written: the rows of some 15,000 records.
constexpr qsizetype kRowsWrittenAtOnce = 1 << 20;

// A field's text in UTF-8. No field is longer than 16 characters, and no Windows-1252
// character takes more than three bytes.
class FieldText
{
public:
    void clear() { m_size = 0; }
    void append(char c) { m_bytes[size_t(m_size++)] = c; }
    void append(QByteArrayView bytes)
    {
        for (const char c : bytes)
            append(c);
    }
    QByteArrayView view() const { return {m_bytes.data(), m_size}; }

private:
    std::array<char, 64> m_bytes{};
    qsizetype m_size = 0;
};

// The UTF-8 bytes of the 256 Windows-1252 characters, made once.
const std::array<QByteArray, 256>& ansiUtf8()
{
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> bytes;
        for (int b = 0; b < 256; ++b)
            bytes[size_t(b)] = fromAnsi(QByteArray(1, char(b))).toUtf8();
        return bytes;
    }();
    return table;
}

QByteArrayView withoutTrailingSpaces(QByteArrayView field)
{
    while (!field.isEmpty() && field.back() == ' ')
        field.chop(1);
    return field;
}

void appendAnsi(FieldText& text, QByteArrayView field)
{
    const std::array<QByteArray, 256>& utf8 = ansiUtf8();
    for (const char c : withoutTrailingSpaces(field))
        text.append(utf8[static_cast<unsigned char>(c)]);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int twoDigits(QByteArrayView text, qsizetype at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool digitsAt(QByteArrayView text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

// "12-31-1996" as "1996-12-31"; false for anything else.
bool isoDate(QByteArrayView date, FieldText& text)
{
    if (date.size() != kCallDateWidth || date[2] != '-' || date[5] != '-' ||
        !digitsAt(date, 0, 2) || !digitsAt(date, 3, 2) || !digitsAt(date, 6, 4))
        return false;
    const int year = twoDigits(date, 6) * 100 + twoDigits(date, 8);
    if (!QDate::isValid(year, twoDigits(date, 0), twoDigits(date, 3)))
        return false;
    text.append(date.sliced(6, 4));
    text.append('-');
    text.append(date.first(2));
    text.append('-');
    text.append(date.sliced(3, 2));
    return true;
}

// "02:35 PM" as "14:35"; false for anything else.
bool time24(QByteArrayView time, FieldText& text)
{
    if (time.size() != kCallTimeWidth || time[2] != ':' || time[5] != ' ' ||
        !digitsAt(time, 0, 2) || !digitsAt(time, 3, 2) || (time[7] != 'M' && time[7] != 'm'))
        return false;
    const char half = time[6];
    const bool morning = half == 'A' || half == 'a';
    const bool afternoon = half == 'P' || half == 'p';
    const int hour = twoDigits(time, 0);
    if (!(morning || afternoon) || hour < 1 || hour > 12 || twoDigits(time, 3) > 59)
        return false;
    const int hour24 = hour % 12 + (afternoon ? 12 : 0);
    text.append(char('0' + hour24 / 10));
    text.append(char('0' + hour24 % 10));
    text.append(time.sliced(2, 3));
    return true;
}

std::optional<qint64> lengthSeconds(QByteArrayView length)
{
    length = length.trimmed();
    const qsizetype colon = length.indexOf(':');
    if (colon < 1 || length.size() != colon + 6 || length[colon + 3] != ':' ||
        !digitsAt(length, 0, colon) || !digitsAt(length, colon + 1, 2) ||
        !digitsAt(length, colon + 4, 2))
        return std::nullopt;
    const int minutes = twoDigits(length, colon + 1);
    const int seconds = twoDigits(length, colon + 4);
    if (minutes > 59 || seconds > 59 || colon > 9)
        return std::nullopt;
    return length.first(colon).toLongLong() * 3600 + minutes * 60 + seconds;
}

// isoDate or time24: the field in its exported form, false when it has none.
using FieldConversion = bool (*)(QByteArrayView field, FieldText& text);

// The field in its exported form, or as it stands in the record when it has none.
void convertedField(CsvWriter& csv, QByteArrayView field, FieldConversion convert, FieldText& text)
{
    text.clear();
    if (!convert(field, text))
        appendAnsi(text, field);
    csv.utf8Field(text.view());
}

void ansiField(CsvWriter& csv, QByteArrayView field, FieldText& text)
{
    text.clear();
    appendAnsi(text, field);
    csv.utf8Field(text.view());
}

void appendRecordRow(CsvWriter& csv, QByteArrayView record, FieldText& text)
{
    csv.utf8Field(record[kMarkField.record] == ' ' ? "no" : "yes");
    convertedField(csv, CallFieldBytes(record, kCallDateField), isoDate, text);
    convertedField(csv, CallFieldBytes(record, kCallTimeField), time24, text);
    ansiField(csv, CallFieldBytes(record, kCallNameField), text);
    ansiField(csv, CallFieldBytes(record, kCallNumberField), text);
    const QByteArrayView length = CallFieldBytes(record, kCallLengthField);
    ansiField(csv, length, text);
    const std::optional<qint64> seconds = lengthSeconds(length);
    csv.utf8Field(seconds ? QByteArray::number(*seconds) : QByteArray());
    csv.endRow();
}

// A field's text in its exported form, or without its trailing spaces when it has none.
QString convertedText(QStringView field, FieldConversion convert)
{
    FieldText text;
    if (!convert(toAnsi(field), text))
        return trimTrailingSpaces(field);
    return QString::fromUtf8(text.view());
}

// The CSV's header and the rows of the records handed to it, in file order, with the
// export's progress called every kProgressStep records and once at the end.
class CallLogCsvRows
{
public:
    CallLogCsvRows(QByteArray& out, qsizetype total, const ExportProgress& progress)
        : m_csv(out), m_total(total), m_progress(progress)
    {
        for (const char* heading :
             {"Marked", "Date", "Time", "Name", "Number", "Length", "Seconds"})
            m_csv.utf8Field(heading);
        m_csv.endRow();
    }

    // False once the progress cancelled the export.
    bool add(QByteArrayView records)
    {
        const qsizetype count = CallRecordCount(records);
        for (qsizetype i = 0; i < count; ++i, ++m_done) {
            if (m_done % kProgressStep == 0 && m_done > 0 && m_progress &&
                !m_progress(m_done, m_total))
                return false;
            appendRecordRow(m_csv, records.sliced(i * kCallRecordSize, kCallRecordSize), m_text);
        }
        return true;
    }
    bool finish() { return !m_progress || m_progress(m_done, m_total); }

private:
    CsvWriter m_csv;
    FieldText m_text;
    const qsizetype m_total;
    const ExportProgress& m_progress;
    qsizetype m_done = 0;
};

// The CSV of every whole record of the open `log` into `out`, a part at a time: neither the
// log nor its CSV is ever held whole.
ExportResult writeCsv(const QFile& log, WholeFileWriter& out, const ExportProgress& progress)
{
    const qsizetype total = qsizetype(log.size() / kCallRecordSize);
    QByteArray text;
    CallLogCsvRows rows(text, total, progress);
    bool cancelled = false;
    bool written = true;
    const auto writeText = [&] {
        written = out.write(text);
        text.resize(0);
        return written;
    };
    const qsizetype read = ReadRecordBlocks(log, 0, total, [&](QByteArrayView records) {
        cancelled = !rows.add(records);
        return !cancelled && (text.size() < kRowsWrittenAtOnce || writeText());
    });
    if (read < 0)
        return {FileResult::failure(log.fileName(), qt_error_string(errno)), false};
    if (!written)
        return {out.failure(), false};
    if (cancelled || !rows.finish())
        return {FileResult::success(), true};
    if (!writeText())
        return {out.failure(), false};
    return {FileResult::success(), false};
}

} // namespace

QString CsvCallDate(QStringView callDate)
{
    return convertedText(callDate, isoDate);
}

QString CsvCallTime(QStringView callTime)
{
    return convertedText(callTime, time24);
}

std::optional<qint64> CallLengthTimeSeconds(QStringView callLength)
{
    return lengthSeconds(toAnsi(callLength));
}

std::optional<QByteArray> CallLogCsv(QByteArrayView logBytes, const ExportProgress& progress)
{
    const qsizetype count = CallRecordCount(logBytes);
    QByteArray out;
    out.reserve(64 + count * 72);
    CallLogCsvRows rows(out, count, progress);
    if (!rows.add(logBytes.first(count * kCallRecordSize)) || !rows.finish())
        return std::nullopt;
    return out;
}

ExportResult ExportCallLog(const QString& csvPath, const ExportProgress& progress)
{
    QFile log;
    if (const FileResult opened = OpenCallLogFile(log); !opened)
        return {opened, false};
    WholeFileWriter out(csvPath);
    if (const FileResult opened = out.open(); !opened)
        return {opened, false};
    ExportResult result = writeCsv(log, out, progress);
    if (result.ok())
        result.fileResult = out.commit();
    return result; // given up or failed: the old export stays
}

} // namespace vox
