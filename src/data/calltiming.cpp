#include "data/calltiming.h"

#include <limits>

namespace vox {
namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

void AdvanceCallTimer(qint16& seconds, qint16& minutes, qint16& hours)
{
    if (hours == std::numeric_limits<qint16>::max() && minutes == 59 && seconds == 59)
        return;
    ++seconds;
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
}

QString CallLengthText(qint16 hours, qint16 minutes, qint16 seconds)
{
    return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
}

QString CallDateText(const QDate& date)
{
    return twoDigits(date.month()) + u'-' + twoDigits(date.day()) + u'-' +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString CallTimeText(const QTime& time)
{
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return twoDigits(hour12) + u':' + twoDigits(time.minute()) +
           (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

CallRecord MakeCallRecord(const QDateTime& now, const QString& callName, const QString& number,
                          const QString& lengthText)
{
    CallRecord record;
    record.Mark = QStringLiteral(" ");
    record.CallDate = CallDateText(now.date());
    record.CallTime = CallTimeText(now.time());
    record.Name = callName;
    record.Number = number;
    record.CallLength = lengthText;
    return record;
}

} // namespace vox
