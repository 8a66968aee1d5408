#include "data/calltotals.h"

#include "data/calllog.h"

#include <algorithm>

namespace vox {
namespace {

char16_t codeOf(QChar c)
{
    return c.unicode();
}

char16_t codeOf(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

// Works on characters and on the file's bytes alike: digits and blanks are the same in
// ANSI, so the totals of a large log need no decoding.
template <typename Text> int partValue(const Text& part)
{
    int value = 0;
    for (const auto c : part) {
        const char16_t code = codeOf(c);
        if (code == u' ' || code == u'\t' || code == u'\n')
            continue;
        if (code < u'0' || code > u'9')
            break;
        value = value * 10 + (code - u'0');
    }
    return value;
}

// Characters `start` to `start + width` of a length, as far as it reaches.
template <typename Text> Text partOf(const Text& length, qsizetype start, qsizetype width)
{
    if (start >= length.size())
        return Text();
    return length.sliced(start, std::min(width, length.size() - start));
}

struct LengthParts
{
    int hours;
    int minutes;
    int seconds;
};

template <typename Text> LengthParts lengthParts(const Text& callLength)
{
    return {partValue(partOf(callLength, 0, 1)), partValue(partOf(callLength, 2, 2)),
            partValue(partOf(callLength, 5, 2))};
}

template <typename Text> qint64 lengthSeconds(const Text& callLength)
{
    const LengthParts parts = lengthParts(callLength);
    return qint64(parts.hours) * 3600 + qint64(parts.minutes) * 60 + parts.seconds;
}

template <typename Text> void addLength(CallTotals& totals, const Text& callLength)
{
    const auto [hours, minutes, seconds] = lengthParts(callLength);

    totals.Seconds += seconds;
    ++totals.Calls;
    if (totals.Seconds >= 60) {
        ++totals.Minutes;
        totals.Seconds -= 60;
    }
    totals.Minutes += minutes;
    if (totals.Minutes >= 60) {
        ++totals.Hours;
        totals.Minutes -= 60;
    }
    totals.Hours += hours;
}

} // namespace

int CallLengthPart(QStringView part)
{
    return partValue(part);
}

qint64 CallLengthSeconds(QStringView callLength)
{
    return lengthSeconds(callLength);
}

qint64 CallLengthSeconds(QByteArrayView callLength)
{
    return lengthSeconds(callLength);
}

qint64 TotalSeconds(const CallTotals& totals)
{
    return totals.Hours * 3600 + totals.Minutes * 60 + totals.Seconds;
}

void AddCallToTotals(CallTotals& totals, QStringView mark, QStringView callLength)
{
    if (mark == QLatin1String(" "))
        addLength(totals, callLength);
}

CallTotals TotalCallLog(QByteArrayView logBytes)
{
    CallTotals totals;
    const qsizetype count = CallRecordCount(logBytes);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView record = logBytes.sliced(i * kCallRecordSize, kCallRecordSize);
        if (record[kMarkField.record] == ' ')
            addLength(totals, CallFieldBytes(record, kCallLengthField));
    }
    return totals;
}

QString TotalTimeText(const CallTotals& totals)
{
    return QString::number(totals.Hours) + QStringLiteral(" Hrs ") +
           QString::number(totals.Minutes) + QStringLiteral(" Mins");
}

QString CallCountText(const CallTotals& totals)
{
    return QString::number(totals.Calls);
}

} // namespace vox
