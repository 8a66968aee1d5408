/*
 * Checks the call summary, which groups a log's calls by name and by month, against two
 * references: the totals TotalCallLog gives for the same calls, and small tables of calls whose
 * groups were worked out by hand. Logs are built in memory from encoded records or by the
 * generator, summarised with SummariseCallLog, and once written to disk to go through
 * SummariseCallLogFile as well. The remaining tests cover how seconds are written as text and the
 * CSV made from a list of groups. Tests that touch files first make a TempWorkDir of their own, so
 * they share no state.
 */
#include "data/calllog.h"
#include "data/callsummary.h"
#include "data/calltotals.h"

#include "generatedcalllog.h"
#include "testsupport.h"

#include <QtTest>

using namespace vox;

// The groups tests carry lists of this type in their table columns. The macro has to stand outside
// any namespace and give the type's full name.
Q_DECLARE_METATYPE(vox::CallGroupTotal)

namespace vox {

// QCOMPARE finds this by argument-dependent lookup, so it must be in the namespace of
// CallGroupTotal. Without it a failed comparison could not show the group's values.
char* toString(const CallGroupTotal& group)
{
    // QTest::toString returns a newly allocated copy that the test library frees, so the text
    // outlives the temporary QString.
    return QTest::toString(
        QStringLiteral("%1: %2 calls, %3 s").arg(group.key).arg(group.calls).arg(group.seconds));
}

} // namespace vox

namespace {

// The time and the number are fixed, as the tests here vary only the mark, date, name and length.
QByteArray call(const QString& mark, const QString& date, const QString& name,
                const QString& length)
{
    return EncodeCallRecord(
        {mark, date, QStringLiteral("02:35 PM"), name, QStringLiteral("555-1234"), length});
}

// The records of a log that `keep` takes, by their decoded fields.
QByteArray recordsWhere(QByteArrayView log, const std::function<bool(const CallRecord&)>& keep)
{
    // The raw bytes of each record are copied, not encoded again, so the mark and length reach
    // TotalCallLog as they stood in the log. CallRecordCount counts whole records, which keeps the
    // slice within the log and drops a partial tail.
    QByteArray kept;
    for (qsizetype i = 0; i < CallRecordCount(log); ++i) {
        if (keep(CallRecordAt(log, i)))
            kept += log.sliced(i * kCallRecordSize, kCallRecordSize);
    }
    return kept;
}

} // namespace

// Each slot whose name ends in _data fills the table for the slot named without that ending, which
// then runs once per row.
class TestCallSummary : public QObject
{
    Q_OBJECT

private slots:
    // The whole log's totals and each group's are the viewer's totals of the same calls.
    void equalsTheViewer_data()
    {
        // The values in a row must have exactly the types of the columns, hence the u on the seeds
        // here and the LL on the seconds further down.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("empty log") << 1u << 0;
        QTest::newRow("a few calls") << 2u << 7;
        QTest::newRow("thousands of calls") << 3u << 5000;
    }
    void equalsTheViewer()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        const QByteArray log = test::GeneratedCallLog(seed, count) + QByteArray("partial");
        const CallSummary summary = SummariseCallLog(log);
        const CallTotals viewer = TotalCallLog(log);
        QCOMPARE(summary.calls, viewer.calls);
        QCOMPARE(summary.seconds, TotalSeconds(viewer));

        qint64 calls = 0;
        qint64 seconds = 0;
        // A group's calls are picked out again from the log by a separate rule: blanks simplified,
        // then compared without case.
        for (const CallGroupTotal& group : summary.byName) {
            const CallTotals totals = TotalCallLog(recordsWhere(log, [&group](const CallRecord& r) {
                return r.Name.simplified().compare(group.key, Qt::CaseInsensitive) == 0;
            }));
            QCOMPARE(group.calls, totals.calls);
            QCOMPARE(group.seconds, TotalSeconds(totals));
            calls += group.calls;
            seconds += group.seconds;
        }
        // Matching each group alone would not show a group that is absent. The sums do: a call
        // lost or counted in two groups makes them differ from the viewer's.
        QCOMPARE(calls, viewer.calls);
        QCOMPARE(seconds, TotalSeconds(viewer));

        // The months divide up the same calls afresh, so the sums start again from zero.
        calls = seconds = 0;
        for (const CallGroupTotal& group : summary.byMonth) {
            const CallTotals totals = TotalCallLog(recordsWhere(log, [&group](const CallRecord& r) {
                // A date that does not parse, such as one with month 13, gives QString(), so its
                // calls are looked for in the group without a month.
                const QDate date = QDate::fromString(r.CallDate, QStringLiteral("MM-dd-yyyy"));
                const QString month =
                    date.isValid() ? date.toString(QStringLiteral("yyyy-MM")) : QString();
                return month == group.key;
            }));
            QCOMPARE(group.calls, totals.calls);
            QCOMPARE(group.seconds, TotalSeconds(totals));
            calls += group.calls;
            seconds += group.seconds;
        }
        QCOMPARE(calls, viewer.calls);
        QCOMPARE(seconds, TotalSeconds(viewer));
    }

    // The summary of "PHONE.LOG", read a block at a time, is the summary of its bytes; a
    // missing log is created and sums up to nothing, an unreadable one names the file.
    void summaryOfTheLogFile()
    {
        test::TempWorkDir dir;
        CallSummary summary;
        QVERIFY(SummariseCallLogFile(summary));
        QCOMPARE(summary.calls, 0);
        QVERIFY(summary.byName.isEmpty() && summary.byMonth.isEmpty());
        QVERIFY(test::fileExists(kCallLogFile));

        // The result must not depend on where a block ends, nor on the 7 bytes after the last
        // whole record.
        const QByteArray log = test::GeneratedCallLog(4u, 5000) + QByteArray("partial");
        test::writeFile(kCallLogFile, log);
        QVERIFY(SummariseCallLogFile(summary));
        const CallSummary whole = SummariseCallLog(log);
        QCOMPARE(summary.calls, whole.calls);
        QCOMPARE(summary.seconds, whole.seconds);
        QCOMPARE(summary.byName, whole.byName);
        QCOMPARE(summary.byMonth, whole.byMonth);

        QVERIFY(QFile::remove(kCallLogFile));
        // A directory under the log's name cannot be opened as a file, even by root, whom file
        // permissions would not stop.
        QVERIFY(QDir().mkdir(kCallLogFile));
        const FileResult result = SummariseCallLogFile(summary);
        QVERIFY(!result.ok());
        QVERIFY(result.fileName().contains(kCallLogFile));
        // The summary still held the totals of the previous read, so a failed read has to clear
        // it.
        QCOMPARE(summary.calls, 0);
    }

    void groups_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QList<CallGroupTotal>>("byName");
        QTest::addColumn<QList<CallGroupTotal>>("byMonth");
        const QString dec96 = QStringLiteral("12-31-1996");
        const QString jan97 = QStringLiteral("01-01-1997");
        // The lengths add up to 60 + 30 + 1 = 91 seconds. The key has the case of the first call,
        // with its double blank made single.
        QTest::newRow("case and blanks group, the first form shows")
            << call(" ", dec96, "smith  jones", "0:01:00") +
                   call(" ", dec96, "SMITH JONES", "0:00:30") +
                   call(" ", dec96, " Smith Jones", "0:00:01")
            << QList<CallGroupTotal>{{"smith jones", 3, 91}}
            << QList<CallGroupTotal>{{"1996-12", 3, 91}};
        QTest::newRow("accents keep names apart, sorted by name")
            << call(" ", dec96, u"Jos\u00e9"_qs, "0:00:02") + call(" ", jan97, "Jose", "0:00:01") +
                   call(" ", jan97, "ana", "0:00:04")
            << QList<CallGroupTotal>{{"ana", 1, 4}, {"Jose", 1, 1}, {u"Jos\u00e9"_qs, 1, 2}}
            << QList<CallGroupTotal>{{"1996-12", 1, 2}, {"1997-01", 2, 5}};
        QTest::newRow("marked calls left out, as the viewer does")
            << call("X", dec96, "Ana", "1:00:00") + call("x", dec96, "Ana", "1:00:00") +
                   call(" ", dec96, "Bo", "0:00:05")
            << QList<CallGroupTotal>{{"Bo", 1, 5}} << QList<CallGroupTotal>{{"1996-12", 1, 5}};
        // Month 13 and the blank date both count as undated: 1 + 8 = 9 seconds in 2 calls.
        QTest::newRow("months in order of time, undated last")
            << call(" ", "13-01-1997", "Ana", "0:00:01") + call(" ", jan97, "Ana", "0:00:02") +
                   call(" ", "12-31-1995", "Ana", "0:00:04") +
                   call(" ", "          ", "Ana", "0:00:08")
            << QList<CallGroupTotal>{{"Ana", 4, 15}}
            << QList<CallGroupTotal>{{"1995-12", 1, 4}, {"1997-01", 1, 2}, {"", 2, 9}};
        // Fields over 59 count in full: 99 * 60 + 99 = 6039, while the length of letters adds a
        // call but no time. In 1:2x:3y the digits still count: 3600 + 2 * 60 + 3 = 3723.
        QTest::newRow("lengths read as the viewer reads them")
            << call(" ", dec96, "Ana", "0:99:99") + call(" ", dec96, "Ana", "a:bc:de") +
                   call(" ", dec96, "", "1:2x:3y")
            << QList<CallGroupTotal>{{"", 1, 3723}, {"Ana", 2, 6039}}
            << QList<CallGroupTotal>{{"1996-12", 3, 9762}};
    }
    void groups()
    {
        QFETCH(QByteArray, log);
        QFETCH(QList<CallGroupTotal>, byName);
        QFETCH(QList<CallGroupTotal>, byMonth);
        const CallSummary summary = SummariseCallLog(log);
        QCOMPARE(summary.byName, byName);
        QCOMPARE(summary.byMonth, byMonth);
        // What the names are sorted by, as a table sorts them.
        QList<QString> keys;
        for (const CallGroupTotal& group : byName)
            keys.append(group.key.toCaseFolded());
        // The keys run parallel to byName. Folding case puts "ana" before "Jose", which plain
        // character order would not.
        QCOMPARE(summary.byNameKeys, keys);
    }

    void secondsText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0LL << "0:00:00";
        QTest::newRow("a call") << 247LL << "0:04:07";
        // Hours are not carried into days: 125 * 3600 + 61 seconds keep all 125 hours.
        QTest::newRow("past a day") << 125LL * 3600 + 61 << "125:01:01";
    }
    void secondsText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(CallSecondsText(seconds), text);
    }

    void csvTable()
    {
        const QList<CallGroupTotal> groups{{"Smith, John", 2, 3725}, {"=cmd", 1, 1}, {"", 1, 0}};
        // A name with a comma is quoted, and one starting with = gets an apostrophe so that a
        // spreadsheet does not take it for a formula. The bytes in front are the UTF-8 byte order
        // mark; a heading starting with A to F would be read as part of the last hex escape in
        // this literal.
        QCOMPARE(CallSummaryCsv(groups, QStringLiteral("Name")),
                 QByteArray("\xEF\xBB\xBFName,Calls,Total time,Seconds\r\n"
                            "\"Smith, John\",2,1:02:05,3725\r\n"
                            "'=cmd,1,0:00:01,1\r\n"
                            ",1,0:00:00,0\r\n"));

        test::TempWorkDir dir;
        QVERIFY(ExportCallSummary(QStringLiteral("months.csv"), {{"1996-12", 1, 60}},
                                  QStringLiteral("Month"))
                    .ok());
        QCOMPARE(
            test::readFile(QStringLiteral("months.csv")),
            QByteArray("\xEF\xBB\xBFMonth,Calls,Total time,Seconds\r\n1996-12,1,0:01:00,60\r\n"));
        // The directory "none" does not exist, so the export has to report failure.
        QVERIFY(!ExportCallSummary(QStringLiteral("none/months.csv"), {}, QStringLiteral("Month"))
                     .ok());
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCallSummary)
#include "tst_callsummary.moc"
