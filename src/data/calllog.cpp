#include "data/calllog.h"

#include "common/ansi.h"
#include "common/controlcharacters.h"
#include "common/fileutil.h"
#include "common/recordfile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vox {
namespace {

const QString kThreeSpaces = QStringLiteral("   ");

// Where each field of a record lies, in the record and in its CallLogLine.
struct FieldPlace
{
    qsizetype record;
    qsizetype line;
    qsizetype width;
};
constexpr std::array<FieldPlace, 5> kLineFields{{
    {1, 0, kCallDateWidth},
    {11, 13, kCallTimeWidth},
    {19, 24, kCallNameWidth},
    {34, 42, kCallNumberWidth},
    {50, 61, kCallLengthWidth},
}};

// A control character in a record (a damaged file, a hand edit) would break or hide part of
// its line, on screen and on paper. In a line it stands as its Unicode control picture (a
// line feed as U+240A), one character for one, so the fields keep their places and the
// line still turns back into the same record. No record character can be a control picture:
// Windows-1252 holds none.
constexpr char16_t kFirstControlPicture = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

QChar shownCharacter(QChar c)
{
    if (c.unicode() < 0x20)
        return QChar(char16_t(kFirstControlPicture + c.unicode()));
    if (c.unicode() == 0x7F)
        return QChar(kDeletePicture);
    return c;
}

QChar storedCharacter(QChar c)
{
    if (c.unicode() >= kFirstControlPicture && c.unicode() < kFirstControlPicture + 0x20)
        return QChar(char16_t(c.unicode() - kFirstControlPicture));
    if (c.unicode() == kDeletePicture)
        return QChar(char16_t(0x7F));
    return c;
}

QString withCharacters(QStringView text, QChar (*character)(QChar))
{
    QString mapped(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), mapped.begin(), character);
    return mapped;
}

QString field(QStringView line, qsizetype start, qsizetype width)
{
    // Characters past the end of a short line read as nothing; the field pads them.
    return withCharacters(fixedText(line.mid(start, width), int(width)), storedCharacter);
}

// The line characters of the 256 bytes, so that a log of a million records is turned into
// lines without a conversion call for every field.
const std::array<QChar, 256>& lineCharacters()
{
    static const std::array<QChar, 256> table = [] {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        const QString text = fromAnsi(bytes);
        std::array<QChar, 256> characters;
        std::transform(text.cbegin(), text.cend(), characters.begin(), shownCharacter);
        return characters;
    }();
    return table;
}

// CallLogLine(DecodeCallRecord(record)) in one pass.
QString lineOfRecord(QByteArrayView record)
{
    const std::array<QChar, 256>& characters = lineCharacters();
    QString line(kCallLogLineLength, QLatin1Char(' '));
    QChar* out = line.data();
    for (const FieldPlace& place : kLineFields)
        for (qsizetype i = 0; i < place.width; ++i)
            out[place.line + i] = characters[static_cast<unsigned char>(record[place.record + i])];
    out[kCallLogLineLength - 1] = characters[static_cast<unsigned char>(record[0])];
    return line;
}

// EncodeCallRecord(ParseCallLogLine(line)) in one pass.
void appendRecordOfLine(QByteArray& bytes, QStringView line)
{
    const QByteArray text = toAnsi(withCharacters(line, storedCharacter));
    char record[kCallRecordSize];
    std::memset(record, ' ', sizeof record);
    for (const FieldPlace& place : kLineFields) {
        const qsizetype available = qBound<qsizetype>(0, text.size() - place.line, place.width);
        std::memcpy(record + place.record, text.constData() + place.line, size_t(available));
    }
    if (!text.isEmpty())
        record[0] = text.back();
    bytes.append(record, kCallRecordSize);
}

// A call is logged as dialed: the modem never gets the control characters of a number,
// and no field may hold one, whoever filled the record.
CallRecord loggedRecord(const CallRecord& record)
{
    return {withoutControlCharacters(record.Mark),     withoutControlCharacters(record.CallDate),
            withoutControlCharacters(record.CallTime), withoutControlCharacters(record.Name),
            withoutControlCharacters(record.Number),   withoutControlCharacters(record.CallLength)};
}

} // namespace

QString CallLogPath()
{
    return WorkingFileName(kCallLogFile);
}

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
    return {text.mid(0, 1),   text.mid(1, 10),  text.mid(11, 8),
            text.mid(19, 15), text.mid(34, 16), text.mid(50, 7)};
}

CallRecord CallRecordAt(QByteArrayView bytes, qsizetype index)
{
    return DecodeCallRecord(bytes.sliced(index * kCallRecordSize, kCallRecordSize));
}

QString CallLogLine(const CallRecord& record)
{
    const QString line = fixedText(record.CallDate, kCallDateWidth) + kThreeSpaces +
                         fixedText(record.CallTime, kCallTimeWidth) + kThreeSpaces +
                         fixedText(record.Name, kCallNameWidth) + kThreeSpaces +
                         fixedText(record.Number, kCallNumberWidth) + kThreeSpaces +
                         fixedText(record.CallLength, kCallLengthWidth) + kThreeSpaces +
                         fixedText(record.Mark, kMarkWidth);
    return withCharacters(line, shownCharacter);
}

CallRecord ParseCallLogLine(QStringView line)
{
    CallRecord record;
    record.CallDate = field(line, 0, kCallDateWidth);
    record.CallTime = field(line, 13, kCallTimeWidth);
    record.Name = field(line, 24, kCallNameWidth);
    record.Number = field(line, 42, kCallNumberWidth);
    record.CallLength = field(line, 61, kCallLengthWidth);
    record.Mark = line.isEmpty() ? QStringLiteral(" ") : QString(storedCharacter(line.back()));
    return record;
}

FileResult AppendCallRecord(const CallRecord& record)
{
    return AppendRecord(CallLogPath(), EncodeCallRecord(loggedRecord(record)), kCallRecordSize);
}

FileResult ReadCallLog(QByteArray& bytes)
{
    return ReadWholeFile(CallLogPath(), bytes);
}

FileResult FillLogEditor(QStringList& lines)
{
    QByteArray bytes;
    const FileResult read = ReadCallLog(bytes);
    const qsizetype count = CallRecordCount(bytes);
    lines.reserve(lines.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        lines.append(lineOfRecord(QByteArrayView(bytes).sliced(i * kCallRecordSize)));
    return read;
}

FileResult RewriteCallLog(const QStringList& lines)
{
    QByteArray bytes;
    bytes.reserve(lines.size() * kCallRecordSize);
    for (const QString& line : lines)
        appendRecordOfLine(bytes, line);
    return WriteWholeFile(CallLogPath(), bytes);
}

} // namespace vox
