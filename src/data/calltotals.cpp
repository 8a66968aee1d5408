#include "data/calltotals.h"

#include "data/calllog.h"

#include <algorithm>
#include <optional>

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A stored length as the program writes it, "h:mm:ss" with minutes and seconds below 60,
// read without a look for blanks: the totals of a million calls mostly see these.
std::optional<int> plainLengthSeconds(QByteArrayView length)
{
    if (length.size() != kCallLengthWidth || !isDigit(length[0]) || !isDigit(length[2]) ||
        !isDigit(length[3]) || !isDigit(length[5]) || !isDigit(length[6]) || length[2] > '5' ||
        length[5] > '5')
        return std::nullopt;
    const auto digit = [length](int at) { return length[at] - '0'; };
    return digit(0) * 3600 + (digit(2) * 10 + digit(3)) * 60 + digit(5) * 10 + digit(6);
}

template <typename Text> qint64 lengthSeconds(const Text& callLength)
{
    const LengthParts parts = lengthParts(callLength);
    return qint64(parts.hours) * 3600 + qint64(parts.minutes) * 60 + parts.seconds;
}

template <typename Text> void addLength(CallTotals& totals, const Text& callLength)
{
    const auto [hours, minutes, seconds] = lengthParts(callLength);

    // One carry at most each, as the totals have always been kept; written without
    // branches, which a log of random lengths would mispredict every other call.
    totals.seconds += seconds;
    ++totals.calls;
    const int secondsCarry = totals.seconds >= 60 ? 1 : 0;
    totals.minutes += secondsCarry;
    totals.seconds -= 60 * secondsCarry;
    totals.minutes += minutes;
    const int minutesCarry = totals.minutes >= 60 ? 1 : 0;
    totals.hours += minutesCarry;
    totals.minutes -= 60 * minutesCarry;
    totals.hours += hours;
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
    return totals.hours * 3600 + totals.minutes * 60 + totals.seconds;
}

void AddCallToTotals(CallTotals& totals, QStringView mark, QStringView callLength)
{
    if (mark == QLatin1String(" "))
        addLength(totals, callLength);
}

CallTotals TotalCallLog(QByteArrayView logBytes)
{
    CallLogTotaller totaller;
    totaller.add(logBytes);
    return totaller.totals();
}

void CallLogTotaller::add(QByteArrayView records)
{
    // While every counted length is h:mm:ss with minutes and seconds below 60, the totals
    // kept a call at a time, one carry at most each, are those of the plain sum of the
    // lengths: so the sum is taken, and from the first length of another form on the
    // totals go a call at a time.
    const qsizetype count = CallRecordCount(records);
    qsizetype i = 0;
    for (; m_plain && i < count; ++i) {
        const QByteArrayView record = records.sliced(i * kCallRecordSize, kCallRecordSize);
        if (record[kMarkField.record] != ' ')
            continue;
        const std::optional<int> length =
            plainLengthSeconds(CallFieldBytes(record, kCallLengthField));
        if (!length) {
            m_totals = totals();
            m_plain = false;
            break;
        }
        m_seconds += *length;
        ++m_calls;
    }
    for (; i < count; ++i) {
        const QByteArrayView record = records.sliced(i * kCallRecordSize, kCallRecordSize);
        if (record[kMarkField.record] == ' ')
            addLength(m_totals, CallFieldBytes(record, kCallLengthField));
    }
}

bool CallLogTotaller::join(const CallLogTotaller& following)
{
    if (!m_plain || !following.m_plain)
        return false;
    m_calls += following.m_calls;
    m_seconds += following.m_seconds;
    return true;
}

CallTotals CallLogTotaller::totals() const
{
    if (!m_plain)
        return m_totals;
    return {m_calls, m_seconds / 3600, m_seconds / 60 % 60, m_seconds % 60};
}

QString TotalTimeText(const CallTotals& totals)
{
    return QString::number(totals.hours) + QStringLiteral(" Hrs ") +
           QString::number(totals.minutes) + QStringLiteral(" Mins");
}

QString CallCountText(const CallTotals& totals)
{
    return QString::number(totals.calls);
}

} // namespace vox
