#include "data/calllog.h"
#include "data/calllogcsv.h"
#include "data/csvwriter.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;

namespace {

QByteArray callRecords(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += EncodeCallRecord({QStringLiteral(" "), QStringLiteral("12-31-1996"),
                                   QStringLiteral("02:35 PM"), QStringLiteral("Smith"),
                                   QStringLiteral("555-1234"), QStringLiteral("0:04:07")});
    return bytes;
}

} // namespace

class TestCallLogCsv : public QObject
{
    Q_OBJECT

private slots:
    void fieldForms_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("csvDate");
        QTest::addColumn<QString>("csvTime");
        QTest::addColumn<qint64>("seconds"); // -1: not a time
        QTest::newRow("as the call timer writes them") << "12-31-1996"
                                                       << "02:35 PM"
                                                       << "0:04:07"
                                                       << "1996-12-31"
                                                       << "14:35" << 247LL;
        QTest::newRow("midnight and noon") << "01-01-2000"
                                           << "12:05 AM"
                                           << "9:59:59"
                                           << "2000-01-01"
                                           << "00:05" << 35999LL;
        QTest::newRow("noon, leap day, lower-case pm") << "02-29-2000"
                                                       << "12:00 pm"
                                                       << "1:00:00"
                                                       << "2000-02-29"
                                                       << "12:00" << 3600LL;
        QTest::newRow("no such day, hour 13, minutes 99") << "02-30-1999"
                                                          << "13:00 PM"
                                                          << "0:99:00"
                                                          << "02-30-1999"
                                                          << "13:00 PM" << -1LL;
        QTest::newRow("other orders and widths, padded") << "1996-12-31"
                                                         << "2:35 PM "
                                                         << " 1:2:3 "
                                                         << "1996-12-31"
                                                         << "2:35 PM" << -1LL;
        QTest::newRow("blank") << "          "
                               << "        "
                               << "       "
                               << ""
                               << "" << -1LL;
        QTest::newRow("ten hours cut to seven characters") << "12-31-1996"
                                                           << "00:30 AM"
                                                           << "10:00:0"
                                                           << "1996-12-31"
                                                           << "00:30 AM" << -1LL;
        QTest::newRow("hours of any width, blanks around") << "12-31-1996"
                                                           << "11:59 PM"
                                                           << "\t25:13:07 "
                                                           << "1996-12-31"
                                                           << "23:59" << 90787LL;
    }
    void fieldForms()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, length);
        QFETCH(QString, csvDate);
        QFETCH(QString, csvTime);
        QFETCH(qint64, seconds);
        QCOMPARE(CsvCallDate(date), csvDate);
        QCOMPARE(CsvCallTime(time), csvTime);
        QCOMPARE(CallLengthTimeSeconds(length).value_or(-1), seconds);
    }

    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << "Smith" << QByteArray("Smith");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("comma") << "Smith, John" << QByteArray("\"Smith, John\"");
        QTest::newRow("quotes doubled") << "Ann \"Q\"" << QByteArray("\"Ann \"\"Q\"\"\"");
        QTest::newRow("line breaks") << "a\r\nb\nc\rd" << QByteArray("\"a\r\nb\nc\rd\"");
        QTest::newRow("UTF-8") << u"M\u00fcller \u20ac"_qs
                               << QByteArray("M\xc3\xbcller \xe2\x82\xac");
        QTest::newRow("formula") << "=HYPERLINK(1)" << QByteArray("'=HYPERLINK(1)");
        QTest::newRow("formula quoted") << "=A1,B1" << QByteArray("\"'=A1,B1\"");
        QTest::newRow("at sign, tab") << "@SUM\t" << QByteArray("'@SUM\t");
        QTest::newRow("tab first") << "\tx" << QByteArray("'\tx");
        QTest::newRow("minus and letters") << "-2+3+cmd" << QByteArray("'-2+3+cmd");
        QTest::newRow("international number left alone")
            << "+49 (171) 123-45.6/7" << QByteArray("+49 (171) 123-45.6/7");
        QTest::newRow("dialling string with commas is quoted only")
            << "+1,,555*67#" << QByteArray("\"+1,,555*67#\"");
        QTest::newRow("plus with an equals sign") << "+1=2" << QByteArray("'+1=2");
    }
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        QByteArray out;
        CsvWriter csv(out);
        csv.field(text);
        csv.field(u"x");
        csv.endRow();
        csv.utf8Field("next");
        csv.endRow();
        QCOMPARE(out, kUtf8ByteOrderMark.toByteArray() + field + ",x\r\nnext\r\n");
    }

    void progressAndCancel()
    {
        const QByteArray log = callRecords(40000);
        QList<qsizetype> seen;
        const std::optional<QByteArray> csv =
            CallLogCsv(log, [&seen](qsizetype done, qsizetype total) {
                if (total != 40000)
                    qFatal("wrong total");
                seen.append(done);
                return true;
            });
        QVERIFY(csv);
        QCOMPARE(csv->count("\r\n"), 40001);
        QCOMPARE(seen, (QList<qsizetype>{16384, 32768, 40000}));

        const auto stopAtSecond = [](qsizetype done, qsizetype) { return done < 32768; };
        QVERIFY(!CallLogCsv(log, stopAtSecond));

        test::TempWorkDir dir;
        test::writeFile(kCallLogFile, log);
        test::writeFile(QStringLiteral("calls.csv"), "old export");
        const ExportResult cancelled = ExportCallLog(QStringLiteral("calls.csv"), stopAtSecond);
        QVERIFY(cancelled.cancelled);
        QVERIFY(cancelled.fileResult.ok());
        QVERIFY(!cancelled.ok());
        QCOMPARE(test::readFile(QStringLiteral("calls.csv")), QByteArray("old export"));
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 2);

        const ExportResult written = ExportCallLog(QStringLiteral("calls.csv"));
        QVERIFY(written.ok());
        QCOMPARE(test::readFile(QStringLiteral("calls.csv")), *csv);
    }

    void emptyLogHasTheHeaderOnly()
    {
        test::TempWorkDir dir;
        QVERIFY(ExportCallLog(QStringLiteral("calls.csv")).ok());
        QCOMPARE(test::readFile(QStringLiteral("calls.csv")),
                 QByteArray("\xEF\xBB\xBFMarked,Date,Time,Name,Number,Length,Seconds\r\n"));
    }

    void unwritableTarget()
    {
        test::TempWorkDir dir;
        test::writeFile(kCallLogFile, callRecords(3));
        const ExportResult result = ExportCallLog(QStringLiteral("missing/calls.csv"));
        QVERIFY(!result.ok());
        QVERIFY(!result.cancelled);
        QCOMPARE(result.fileResult.fileName(), QStringLiteral("calls.csv"));
    }
};

QTEST_GUILESS_MAIN(TestCallLogCsv)
#include "tst_calllogcsv.moc"
