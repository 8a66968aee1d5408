#include "data/calltiming.h"

#include <QLocale>
#include <QtTest>

using namespace vox;

class TestCallTiming : public QObject
{
    Q_OBJECT

private slots:
    void ticks_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first tick") << 1 << "0:00:01";
        QTest::newRow("seconds and minutes") << 247 << "0:04:07";
        QTest::newRow("seconds wrap") << 60 << "0:01:00";
        QTest::newRow("minutes wrap") << 3600 << "1:00:00";
        QTest::newRow("ten hours") << 36000 << "10:00:00";
        QTest::newRow("a day and more") << 25 * 3600 + 13 * 60 + 7 << "25:13:07";
    }
    void ticks()
    {
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        qint16 seconds = 0, minutes = 0, hours = 0;
        for (int i = 0; i < ticks; ++i)
            AdvanceCallTimer(seconds, minutes, hours);
        QCOMPARE(CallLengthText(hours, minutes, seconds), shown);
    }

    void countersStopAtTheirLimit()
    {
        qint16 seconds = 58, minutes = 59, hours = 32767;
        AdvanceCallTimer(seconds, minutes, hours);
        QCOMPARE(CallLengthText(hours, minutes, seconds), QStringLiteral("32767:59:59"));
        AdvanceCallTimer(seconds, minutes, hours);
        QCOMPARE(CallLengthText(hours, minutes, seconds), QStringLiteral("32767:59:59"));
    }

    void redialKeepsMinutes()
    {
        // Dial again during a call restarts the seconds only.
        qint16 seconds = 0, minutes = 0, hours = 0;
        for (int i = 0; i < 130; ++i)
            AdvanceCallTimer(seconds, minutes, hours);
        seconds = 0;
        AdvanceCallTimer(seconds, minutes, hours);
        QCOMPARE(CallLengthText(hours, minutes, seconds), QStringLiteral("0:02:01"));
    }

    void recordFields_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("afternoon")
            << QDateTime(QDate(1996, 12, 31), QTime(14, 35, 59)) << "12-31-1996"
            << "02:35 PM";
        QTest::newRow("midnight") << QDateTime(QDate(2024, 2, 9), QTime(0, 5)) << "02-09-2024"
                                  << "12:05 AM";
        QTest::newRow("noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << "01-01-2000"
                              << "12:00 PM";
        QTest::newRow("last minute of the morning")
            << QDateTime(QDate(2000, 7, 4), QTime(11, 59)) << "07-04-2000"
            << "11:59 AM";
    }
    void recordFields()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // no AM/PM there
        const CallRecord record =
            MakeCallRecord(when, QStringLiteral("Joe            "), QStringLiteral("555-1212"),
                           QStringLiteral("0:04:07"));
        QLocale::setDefault(previous);
        QCOMPARE(record.CallDate, date);
        QCOMPARE(record.CallTime, time);
        QCOMPARE(record.Mark, QStringLiteral(" "));
        QCOMPARE(record.Name, QStringLiteral("Joe            "));
        QCOMPARE(record.Number, QStringLiteral("555-1212"));
        QCOMPARE(record.CallLength, QStringLiteral("0:04:07"));
        QCOMPARE(EncodeCallRecord(record).size(), kCallRecordSize);
    }
};

QTEST_GUILESS_MAIN(TestCallTiming)
#include "tst_calltiming.moc"
