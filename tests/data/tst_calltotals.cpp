#include "data/calllog.h"
#include "data/calltotals.h"

#include <QtTest>

using namespace vox;

namespace {

// A record of the log: `call` is the mark followed by the length, " 0:04:07" or "X1:00:00".
QByteArray record(const QString& call)
{
    return EncodeCallRecord({call.left(1), QStringLiteral("03-05-1996"), QStringLiteral("02:35 PM"),
                             QStringLiteral("Smith"), QStringLiteral("555-1234"), call.mid(1)});
}

QByteArray log(const QStringList& calls)
{
    QByteArray bytes;
    for (const QString& call : calls)
        bytes += record(call);
    return bytes;
}

} // namespace

class TestCallTotals : public QObject
{
    Q_OBJECT

private slots:
    void totals_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("time");
        QTest::newRow("empty log") << QStringList() << "0"
                                   << "0 Hrs 0 Mins";
        QTest::newRow("seconds and minutes carry into hours")
            << QStringList{" 0:00:45", " 0:00:30", " 1:59:50"} << "3"
            << "2 Hrs 1 Mins";
        QTest::newRow("leftover seconds are not shown") << QStringList{" 0:00:59"} << "1"
                                                        << "0 Hrs 0 Mins";
        QTest::newRow("marked call is listed but not counted")
            << QStringList{" 0:10:00", "X1:00:00"} << "1"
            << "0 Hrs 10 Mins";
        QTest::newRow("only a space counts as unmarked")
            << QStringList{"x0:10:00", "\t0:10:00", " 0:01:00"} << "1"
            << "0 Hrs 1 Mins";
        QTest::newRow("minutes above 59 carry once a call")
            << QStringList{" 0:99:00", " 0:99:00"} << "2"
            << "2 Hrs 78 Mins";
        QTest::newRow("seconds above 59 carry once a call")
            << QStringList{" 0:00:99", " 0:00:99"} << "2"
            << "0 Hrs 2 Mins";
        QTest::newRow("blank length counts the call as nothing") << QStringList{"        "} << "1"
                                                                 << "0 Hrs 0 Mins";
        QTest::newRow("letters count as 0") << QStringList{" a:bc:de"} << "1"
                                            << "0 Hrs 0 Mins";
        QTest::newRow("leading digits of a part") << QStringList{" 1:2x:3y", " 0:x5:00"} << "2"
                                                  << "1 Hrs 2 Mins";
        QTest::newRow("blanks inside a part are ignored")
            << QStringList{" 0: 5:00", " 0:5 :00", "  :07:00"} << "3"
            << "0 Hrs 17 Mins";
        // Plain lengths add up as a sum; the carries of a call at a time take over from the
        // first length of another form, with what the plain ones added up to.
        QTest::newRow("plain lengths, then minutes above 59")
            << QStringList{" 0:59:59", " 0:00:01", " 9:59:59", " 0:99:00", " 0:99:00"} << "5"
            << "12 Hrs 137 Mins";
        QTest::newRow("plain lengths, then blanks, then plain again")
            << QStringList{" 0:30:30", " 0: 5:00", "X9:99:99", " 0:29:30"} << "3"
            << "1 Hrs 5 Mins";
        QTest::newRow("sixty minutes is not plain") << QStringList{" 0:60:00", " 0:60:00"} << "2"
                                                    << "2 Hrs 0 Mins";
    }
    void totals()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, count);
        QFETCH(QString, time);
        const CallTotals totals = TotalCallLog(log(calls));
        QCOMPARE(CallCountText(totals), count);
        QCOMPARE(TotalTimeText(totals), time);

        // The same totals, call by call, from the records' text.
        CallTotals byText;
        for (const QString& call : calls) {
            const CallRecord decoded = DecodeCallRecord(record(call));
            AddCallToTotals(byText, decoded.Mark, decoded.CallLength);
        }
        QCOMPARE(byText, totals);

        // The same totals from the log read a record at a time, as the viewer reads it in
        // blocks: a block may end anywhere before the first length of another form.
        CallLogTotaller totaller;
        for (const QString& call : calls)
            totaller.add(record(call));
        QCOMPARE(totaller.totals(), totals);
    }

    void partialRecordIsNotCounted()
    {
        const QByteArray bytes = log({" 0:01:00", " 0:02:00"}) + QByteArray(6, ' ');
        QCOMPARE(bytes.size(), 120);
        const CallTotals totals = TotalCallLog(bytes);
        QCOMPARE(totals.calls, 2);
        QCOMPARE(TotalTimeText(totals), QStringLiteral("0 Hrs 3 Mins"));
    }

    void countsPastSixteenBits()
    {
        QByteArray bytes;
        const QByteArray oneSecond = record(QStringLiteral(" 0:00:01"));
        for (int i = 0; i < 40000; ++i)
            bytes += oneSecond;
        const CallTotals totals = TotalCallLog(bytes);
        QCOMPARE(CallCountText(totals), QStringLiteral("40000"));
        QCOMPARE(TotalTimeText(totals), QStringLiteral("11 Hrs 6 Mins"));
    }

    void shortLengthText()
    {
        CallTotals totals;
        AddCallToTotals(totals, u" ", u"2:3");
        AddCallToTotals(totals, u" ", u"");
        QCOMPARE(totals, (CallTotals{2, 2, 3, 0}));
    }
};

QTEST_GUILESS_MAIN(TestCallTotals)
#include "tst_calltotals.moc"
