#pragma once

#include "data/calllog.h"

#include <QDateTime>
#include <QString>

// The arithmetic of the call timer and the record a timed call is logged with.
namespace vox {

// The call timer ticks every 960 ms, not every second: the length shown and logged runs
// that much faster than the clock.
inline constexpr int kCallTimerInterval = 960;

// One tick: a second more, carried into the minutes at 60 and into the hours at 60
// minutes. Past 23 hours the hours go on counting; at 32767:59:59, the most the 16-bit
// counters hold, the timer stops there instead of turning negative.
void AdvanceCallTimer(qint16& seconds, qint16& minutes, qint16& hours);

// "h:mm:ss": the hours without a leading zero, however many (0:04:07, 10:00:00,
// 25:13:07). Calls of 10 hours or more have 8 or more characters, of which the record
// keeps the first 7.
QString CallLengthText(qint16 hours, qint16 minutes, qint16 seconds);

// The record's date, "12-31-1996", and time, "02:35 PM": always these forms, with English
// AM and PM, whatever the locale, as every reader of the log expects them.
QString CallDateText(const QDate& date);
QString CallTimeText(const QTime& time);

// The record Save appends: an empty mark, the date and time of `now`, the name remembered
// for the call, the number in the dial box and the length shown.
CallRecord MakeCallRecord(const QDateTime& now, const QString& callName, const QString& number,
                          const QString& lengthText);

} // namespace vox
