#include "data/calllog.h"

#include "common/ansi.h"
#include "common/recordfile.h"

namespace vox {
namespace {

const QString kThreeSpaces = QStringLiteral("   ");

QString field(QStringView line, qsizetype start, qsizetype width)
{
    // Characters past the end of a short line read as nothing; the field pads them.
    return fixedText(line.mid(start, width), int(width));
}

} // namespace

QByteArray EncodeCallRecord(const CallRecord& record)
{
    return fixedField(record.Mark, kMarkWidth) + fixedField(record.CallDate, kCallDateWidth) +
           fixedField(record.CallTime, kCallTimeWidth) + fixedField(record.Name, kCallNameWidth) +
           fixedField(record.Number, kCallNumberWidth) +
           fixedField(record.CallLength, kCallLengthWidth);
}

CallRecord DecodeCallRecord(QByteArrayView bytes)
{
    const QString text = fromAnsi(bytes.first(kCallRecordSize));
    return {text.mid(0, 1), text.mid(1, 10), text.mid(11, 8),
            text.mid(19, 15), text.mid(34, 16), text.mid(50, 7)};
}

CallRecord CallRecordAt(QByteArrayView bytes, qsizetype index)
{
    return DecodeCallRecord(bytes.sliced(index * kCallRecordSize, kCallRecordSize));
}

QString CallLogLine(const CallRecord& record)
{
    return fixedText(record.CallDate, kCallDateWidth) + kThreeSpaces +
           fixedText(record.CallTime, kCallTimeWidth) + kThreeSpaces +
           fixedText(record.Name, kCallNameWidth) + kThreeSpaces +
           fixedText(record.Number, kCallNumberWidth) + kThreeSpaces +
           fixedText(record.CallLength, kCallLengthWidth) + kThreeSpaces +
           fixedText(record.Mark, kMarkWidth);
}

CallRecord ParseCallLogLine(QStringView line)
{
    CallRecord record;
    record.CallDate = field(line, 0, kCallDateWidth);
    record.CallTime = field(line, 13, kCallTimeWidth);
    record.Name = field(line, 24, kCallNameWidth);
    record.Number = field(line, 42, kCallNumberWidth);
    record.CallLength = field(line, 61, kCallLengthWidth);
    record.Mark = line.isEmpty() ? QStringLiteral(" ") : line.right(1).toString();
    return record;
}

FileResult AppendCallRecord(const CallRecord& record)
{
    return AppendRecord(kCallLogFile, EncodeCallRecord(record), kCallRecordSize);
}

FileResult ReadCallLog(QByteArray& bytes)
{
    return ReadWholeFile(kCallLogFile, bytes);
}

FileResult FillLogEditor(QStringList& lines)
{
    QByteArray bytes;
    const FileResult read = ReadCallLog(bytes);
    const qsizetype count = CallRecordCount(bytes);
    lines.reserve(lines.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        lines.append(CallLogLine(CallRecordAt(bytes, i)));
    return read;
}

FileResult RewriteCallLog(const QStringList& lines)
{
    QByteArray bytes;
    bytes.reserve(lines.size() * kCallRecordSize);
    for (const QString& line : lines)
        bytes += EncodeCallRecord(ParseCallLogLine(line));
    return WriteWholeFile(kCallLogFile, bytes);
}

} // namespace vox
