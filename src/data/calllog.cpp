#include "data/calllog.h"

#include "common/ansi.h"
#include "common/controlcharacters.h"
#include "common/fileutil.h"
#include "common/recordfile.h"

#include <algorithm>
#include <array>

namespace vox {
namespace {

// Each field with the member of a record that holds it, in record order.
struct RecordField
{
    const CallField& place;
    QString CallRecord::*member;
};
constexpr std::array<RecordField, 6> kRecordFields{{
    {kMarkField, &CallRecord::Mark},
    {kCallDateField, &CallRecord::CallDate},
    {kCallTimeField, &CallRecord::CallTime},
    {kCallNameField, &CallRecord::Name},
    {kCallNumberField, &CallRecord::Number},
    {kCallLengthField, &CallRecord::CallLength},
}};

constexpr bool fieldsFillTheRecord()
{
    qsizetype next = 0;
    for (const RecordField& field : kRecordFields) {
        if (field.place.record != next)
            return false;
        next += field.place.width;
    }
    return next == kCallRecordSize;
}
static_assert(fieldsFillTheRecord());

constexpr bool lineFieldsStandThreeSpacesApart()
{
    const std::array<CallField, 6> lineOrder{kCallDateField,   kCallTimeField,   kCallNameField,
                                             kCallNumberField, kCallLengthField, kMarkField};
    qsizetype next = 0;
    for (const CallField& field : lineOrder) {
        if (field.line != next)
            return false;
        next += field.width + 3;
    }
    return next - 3 == kCallLogLineLength;
}
static_assert(lineFieldsStandThreeSpacesApart());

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

QString lineField(QStringView line, const CallField& place)
{
    // Characters past the end of a short line read as nothing; the field pads them.
    return withCharacters(fixedText(line.mid(place.line, place.width), int(place.width)),
                          storedCharacter);
}

// A call is logged as dialed: the modem never gets the control characters of a number,
// and no field may hold one, whoever filled the record.
CallRecord loggedRecord(const CallRecord& record)
{
    CallRecord logged;
    for (const auto& [place, member] : kRecordFields)
        logged.*member = withoutControlCharacters(record.*member);
    return logged;
}

} // namespace

QString CallLogPath()
{
    return WorkingFileName(kCallLogFile);
}

QByteArray EncodeCallRecord(const CallRecord& record)
{
    QByteArray bytes;
    bytes.reserve(kCallRecordSize);
    for (const auto& [place, member] : kRecordFields)
        bytes += fixedField(record.*member, int(place.width));
    return bytes;
}

CallRecord DecodeCallRecord(QByteArrayView bytes)
{
    const QString text = fromAnsi(bytes.first(kCallRecordSize));
    CallRecord record;
    for (const auto& [place, member] : kRecordFields)
        record.*member = text.mid(place.record, place.width);
    return record;
}

CallRecord CallRecordAt(QByteArrayView bytes, qsizetype index)
{
    return DecodeCallRecord(bytes.sliced(index * kCallRecordSize, kCallRecordSize));
}

QString CallLogLine(const CallRecord& record)
{
    QString line(kCallLogLineLength, QLatin1Char(' '));
    for (const auto& [place, member] : kRecordFields)
        line.replace(place.line, place.width, fixedText(record.*member, int(place.width)));
    return withCharacters(line, shownCharacter);
}

CallRecord ParseCallLogLine(QStringView line)
{
    CallRecord record;
    for (const auto& [place, member] : kRecordFields)
        record.*member = lineField(line, place);
    // The mark is the last character, wherever marking put it.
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

} // namespace vox
