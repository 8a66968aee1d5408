#include "data/calllog.h"
#include "data/callloglines.h"

#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

Q_DECLARE_METATYPE(vox::CallRecord)

namespace {

CallRecord call(QString mark, QString name, QString number, QString length)
{
    return {mark, QStringLiteral("12-31-1996"), QStringLiteral("02:35 PM"), name, number, length};
}

CallLogLines editorLines()
{
    CallLogLines lines;
    if (!FillLogEditor(lines))
        qFatal("FillLogEditor failed");
    return lines;
}

QByteArray recordOf(const char* mark, const char* date, const char* time, const char* name,
                    const char* number, const char* length)
{
    const QByteArray bytes = QByteArray(mark) + date + time + name + number + length;
    if (qstrlen(name) != 15 || qstrlen(number) != 16 || bytes.size() != kCallRecordSize)
        qFatal("fixture record of the wrong size");
    return bytes;
}

// A log of three calls, one marked, with names outside ASCII.
QByteArray threeCalls()
{
    return recordOf(" ", "01-02-1996", "09:05 AM", "Joe            ", "555-1212        ",
                    "0:04:07") +
           recordOf("X", "12-31-1996", "11:59 PM", "M\xfcller Caf\xe9  \x80\x81",
                    "1-800-555-1212  ", "1:00:00") +
           recordOf(" ", "02-29-2000", "12:00 AM", "A long name tha", "cuts at sixteen!",
                    "0:00:01");
}

} // namespace

class TestCallLog : public QObject
{
    Q_OBJECT

private slots:
    void recordBytes_data()
    {
        QTest::addColumn<CallRecord>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("fields padded")
            << call(" ", "Joe", "555-1212", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        0:04:07");
        QTest::newRow("empty mark is a space")
            << call("", "Joe", "555-1212", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        0:04:07");
        QTest::newRow("ten hours cut to seven characters")
            << call(" ", "Joe", "555-1212", "10:00:00")
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        10:00:0");
        QTest::newRow("long name and number cut")
            << call("X", "Abcdefghijklmnopqrstuvwxy", "1-800-555-1212-999", "0:00:01")
            << QByteArray("X12-31-199602:35 PMAbcdefghijklmno1-800-555-1212-90:00:01");
        QTest::newRow("Windows-1252")
            << call(" ", QString::fromUtf8("M\u00fcller \u20ac"), "1", "0:00:01")
            << QByteArray(" 12-31-199602:35 PMM\xfcller \x80       1               0:00:01");
    }
    void recordBytes()
    {
        QFETCH(CallRecord, record);
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytes.size(), kCallRecordSize);
        test::TempWorkDir dir;
        QVERIFY(AppendCallRecord(record));
        QCOMPARE(readFile(kCallLogFile), bytes);
    }

    // Whatever the caller passes, no control character reaches a field: a line break or
    // tab would break the log's lines wherever they are shown.
    void appendLeavesOutControlCharacters_data()
    {
        QTest::addColumn<CallRecord>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("line breaks and a tab in the number")
            << call(" ", "Joe", "555\r\n1212\tX", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe            5551212X        0:04:07");
        QTest::newRow("the field is filled from the characters after them")
            << call(" ", "Abcdefghijklmn\r\nopq", "555-1212", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMAbcdefghijklmno555-1212        0:04:07");
        QTest::newRow("NUL, escape and DEL")
            << call(" ",
                    QString::fromLatin1("J\0o\x1b"
                                        "e\x7f",
                                        6),
                    "555-1212", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        0:04:07");
        QTest::newRow("a C1 control")
            << call(" ", QString::fromUtf8("Jo\u0081e\u0085"), "555-1212", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        0:04:07");
        QTest::newRow("nothing but control characters")
            << call("\n", "Joe", "\r\n", "0:04:07")
            << QByteArray(" 12-31-199602:35 PMJoe                            0:04:07");
        QTest::newRow("in the date, time and length")
            << CallRecord{" ", "12-31\t-1996", "02:35\r PM", "Joe", "555-1212", "0:0\n4:07"}
            << QByteArray(" 12-31-199602:35 PMJoe            555-1212        0:04:07");
    }
    void appendLeavesOutControlCharacters() { recordBytes(); }

    void appendAfterPartialRecord()
    {
        test::TempWorkDir dir;
        const QByteArray two = threeCalls().first(2 * kCallRecordSize);
        writeFile(kCallLogFile, two + "garbag"); // 120 bytes
        QCOMPARE(editorLines().count(), 2);

        const CallRecord third = call(" ", "Ann", "555-0000", "0:00:09");
        QVERIFY(AppendCallRecord(third));
        const QByteArray bytes = readFile(kCallLogFile);
        QCOMPARE(bytes.size(), 3 * kCallRecordSize);
        QCOMPARE(bytes.first(114), two);
        QCOMPARE(bytes.sliced(114), EncodeCallRecord(third));
        QCOMPARE(editorLines().count(), 3);
    }

    void missingFileIsAnEmptyLog()
    {
        test::TempWorkDir dir;
        QVERIFY(editorLines().isEmpty());
        QVERIFY(test::fileExists(kCallLogFile));
        QCOMPARE(readFile(kCallLogFile), QByteArray());
    }

    void lineForm()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, threeCalls());
        const CallLogLines lines = editorLines();
        QCOMPARE(lines.count(), 3);
        const QString gap = QStringLiteral("   ");
        QCOMPARE(lines.line(0), "01-02-1996" + gap + "09:05 AM" + gap + "Joe            " + gap +
                                    "555-1212        " + gap + "0:04:07" + gap + " ");
        QCOMPARE(lines.line(1), "12-31-1996" + gap + "11:59 PM" + gap +
                                    QString::fromUtf8("M\u00fcller Caf\u00e9  \u20ac\u0081") + gap +
                                    "1-800-555-1212  " + gap + "1:00:00" + gap + "X");
        for (qsizetype i = 0; i < lines.count(); ++i) {
            QCOMPARE(lines.line(i).size(), kCallLogLineLength);
            QCOMPARE(lines.line(i), CallLogLine(CallRecordAt(threeCalls(), i)));
        }
        QVERIFY(lines.line(0).endsWith(u' ')); // an unmarked record's mark is a space
    }

    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mark");
        const QString unmarked = CallLogLine(call(" ", "Joe", "555-1212", "0:04:07"));
        QTest::newRow("unchanged, 72") << unmarked << " ";
        QTest::newRow("marked by appending, 76") << unmarked + "   X"
                                                 << "X";
        QTest::newRow("mark cut off, 71") << unmarked.chopped(1) << " ";
        QTest::newRow("marked in place, 72") << unmarked.chopped(1) + u'X' << "X";
    }
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, mark);
        const CallRecord record = ParseCallLogLine(line);
        QCOMPARE(record.Mark, mark);
        QCOMPARE(record.CallDate, QStringLiteral("12-31-1996"));
        QCOMPARE(record.CallTime, QStringLiteral("02:35 PM"));
        QCOMPARE(record.Name, QStringLiteral("Joe            "));
        QCOMPARE(record.Number, QStringLiteral("555-1212        "));
        QCOMPARE(record.CallLength, QStringLiteral("0:04:07"));
    }

    void rewriteUnchangedIsByteIdentical()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, threeCalls());
        CallLogLines lines = editorLines();
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), threeCalls());
    }

    void parseTakesFieldsByPosition_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("empty line") << "" << QByteArray(kCallRecordSize, ' ');
        QTest::newRow("a date only: its last digit is the mark")
            << "01-02-1996"
            << "601-02-1996" + QByteArray(46, ' ');
        QTest::newRow("cut inside the name") << "01-02-1996   09:05 AM   Jo"
                                             << "o01-02-199609:05 AMJo" + QByteArray(36, ' ');
        QTest::newRow("unmappable character")
            << QString::fromUtf8("01-02-1996   09:05 AM   中") + QString(50, u' ') + "X"
            << "X01-02-199609:05 AM?" + QByteArray(37, ' ');
    }
    void parseTakesFieldsByPosition()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, record);
        QCOMPARE(EncodeCallRecord(ParseCallLogLine(line)), record);
    }

    void rewriteMarksAndDeletes()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, threeCalls());
        CallLogLines lines = editorLines();
        lines.toggleMark(0);
        lines.toggleMark(1);
        lines.removeLines({false, false, true});
        QVERIFY(RewriteCallLog(lines));
        const QByteArray bytes = readFile(kCallLogFile);
        QCOMPARE(bytes.size(), 2 * kCallRecordSize);
        QCOMPARE(bytes.first(kCallRecordSize), 'X' + threeCalls().sliced(1, kCallRecordSize - 1));
        QCOMPARE(bytes.sliced(kCallRecordSize), ' ' + threeCalls().sliced(58, kCallRecordSize - 1));
    }

    void failuresAreReported()
    {
        test::TempWorkDir dir;
        // A full disk: every write fails.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), kCallLogFile));
        const FileResult appended = AppendCallRecord(call(" ", "Joe", "1", "0:00:01"));
        QVERIFY(!appended.ok());
        QVERIFY(appended.fileName().endsWith(kCallLogFile));
        QVERIFY(!appended.reason().isEmpty());

        // A log that cannot be replaced keeps what it held.
        QVERIFY(QFile::remove(kCallLogFile));
        QVERIFY(QDir().mkdir(kCallLogFile));
        CallLogLines lines(EncodeCallRecord(call(" ", "Joe", "1", "0:00:01")));
        QVERIFY(!RewriteCallLog(lines).ok());
        QVERIFY(QFileInfo(kCallLogFile).isDir());
    }
};

QTEST_GUILESS_MAIN(TestCallLog)
#include "tst_calllog.moc"
