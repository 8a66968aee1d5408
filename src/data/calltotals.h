#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The call count and total time the log viewer shows under its lines. Only unmarked calls
// (Mark exactly a space) count. Every call's length "h:mm:ss" is read by position, and the
// seconds and minutes are carried into the next unit by subtracting 60 once a call, so a
// length with minutes or seconds above 59 (never written by the call timer) can leave a
// total of 60 or more minutes.
namespace vox {

struct CallTotals
{
    // Wider than the 16-bit counters of the original totals: a log of a million calls
    // counts past 32767, where those would overflow. Within their range the results match.
    qint64 calls = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    friend bool operator==(const CallTotals&, const CallTotals&) = default;
};

// The value of a part of a call length: its leading decimal digits, blanks (space, tab,
// line feed) ignored; 0 when there are none.
int CallLengthPart(QStringView part);

// A call's length in seconds as the totals read it: hours, minutes and seconds by position
// and by CallLengthPart, whatever their size. A log's counted lengths add up to the
// totals' hours, minutes and seconds taken as a time, whichever carries they went through.
qint64 CallLengthSeconds(QStringView callLength);
qint64 CallLengthSeconds(QByteArrayView callLength);
// The time of the totals in seconds.
qint64 TotalSeconds(const CallTotals& totals);

// Adds one call to the totals; a call whose mark is anything but " " adds nothing.
void AddCallToTotals(CallTotals& totals, QStringView mark, QStringView callLength);

// The totals of every whole record of a call log file's bytes.
CallTotals TotalCallLog(QByteArrayView logBytes);

// The same totals taken over a log read a block at a time: each block whole records, in
// file order.
class CallLogTotaller
{
public:
    void add(QByteArrayView records);
    // Adds the totals of the part of the log that follows the records added so far, when
    // both are plain sums (see below); false, and nothing added, when either is not.
    bool join(const CallLogTotaller& following);
    CallTotals totals() const;

private:
    // While every counted length is a plain h:mm:ss, the calls and the sum of their
    // seconds; from the first length of another form on, the totals a call at a time.
    bool m_plain = true;
    qint64 m_calls = 0;
    qint64 m_seconds = 0;
    CallTotals m_totals;
};

// "2 Hrs 1 Mins": hours and minutes without leading zeros or singular forms; leftover
// seconds are not shown.
QString TotalTimeText(const CallTotals& totals);
// The count of counted calls in decimal.
QString CallCountText(const CallTotals& totals);

} // namespace vox
