#include "data/calllog.h"
#include "data/callloglines.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

QByteArray record(const char* name, char mark = ' ')
{
    return EncodeCallRecord({QString(QLatin1Char(mark)), QStringLiteral("12-31-1996"),
                             QStringLiteral("02:35 PM"), QString::fromLatin1(name),
                             QStringLiteral("555-1234"), QStringLiteral("0:04:07")});
}

QByteArray records(std::initializer_list<const char*> names)
{
    QByteArray bytes;
    for (const char* name : names)
        bytes += record(name);
    return bytes;
}

std::vector<bool> flags(std::initializer_list<bool> values)
{
    return std::vector<bool>(values);
}

} // namespace

class TestCallLogLines : public QObject
{
    Q_OBJECT

private slots:
    void markToggles_data()
    {
        QTest::addColumn<char>("loadedMark");
        QTest::addColumn<QList<int>>("lengths"); // after each toggle
        QTest::addColumn<QString>("marks");
        QTest::newRow("unmarked") << ' ' << QList<int>{72, 76, 71, 76, 71} << " X X ";
        QTest::newRow("marked") << 'X' << QList<int>{72, 71, 76, 71} << "X X ";
        QTest::newRow("other mark") << 'x' << QList<int>{72, 76, 71} << "xX ";
    }
    void markToggles()
    {
        QFETCH(char, loadedMark);
        QFETCH(QList<int>, lengths);
        QFETCH(QString, marks);
        const QByteArray loaded = record("Jones", loadedMark);
        CallLogLines lines(loaded);
        const QString asLoaded = lines.line(0);
        QCOMPARE(asLoaded, CallLogLine(DecodeCallRecord(loaded)));
        for (int step = 0; step < lengths.size(); ++step) {
            if (step > 0)
                lines.toggleMark(0);
            const QString line = lines.line(0);
            QCOMPARE(line.size(), lengths[step]);
            QCOMPARE(line.left(68), asLoaded.left(68));
            QCOMPARE(line.right(1), marks.mid(step, 1));
            if (line.size() == 76) // the previous text padded with spaces up to column 75
                QCOMPARE(line.mid(72, 3), QStringLiteral("   "));
            // The record a line stands for is the one ParseCallLogLine reads back from it.
            QCOMPARE(lines.record(0), EncodeCallRecord(ParseCallLogLine(line)));
            QCOMPARE(lines.record(0).mid(1), loaded.mid(1));
        }
    }

    void removeKeepsOrder()
    {
        CallLogLines lines(records({"a", "b", "c", "d"}));
        lines.removeLines(flags({true, false, true, false}));
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.records(), records({"b", "d"}));
        lines.removeLines(flags({true, true}));
        QVERIFY(lines.isEmpty());
        QCOMPARE(lines.records(), QByteArray());
    }

    void textIsEveryLineWithCrLf()
    {
        CallLogLines lines(records({"a", "b"}) + "partial");
        QCOMPARE(lines.count(), 2);
        lines.toggleMark(1);
        QCOMPARE(lines.text(), lines.line(0) + "\r\n" + lines.line(1) + "\r\n");
        QCOMPARE(CallLogLines().text(), QString());
    }

    void unchangedRewriteIsByteForByte()
    {
        test::TempWorkDir dir;
        QByteArray bytes = records({"a", "b"});
        bytes[25] = char(0x81); // bytes Windows-1252 leaves undefined survive too
        bytes[26] = char(0xE9);
        writeFile(kCallLogFile, bytes);
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), bytes);
    }

    void rewriteKeepsCallsSavedSinceLoading()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a", "b", "c"}) + "tail");
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        QCOMPARE(lines.count(), 3);

        // A call saved while the editor is open goes over the partial record.
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        lines.toggleMark(0);
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), record("a", 'X') + records({"b", "c", "saved"}));

        // Later rewrites still find it after the list's lines, and one more saved call too.
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("later"))));
        lines.removeLines(flags({false, true, true}));
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), record("a", 'X') + records({"saved", "later"}));
        lines.removeLines(flags({true}));
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), records({"saved", "later"}));
    }

    void emptyListLeavesEmptyFile()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a"}) + "partial");
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        lines.removeLines(flags({true}));
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), QByteArray());
        QVERIFY(test::fileExists(kCallLogFile));
    }

    void missingFileLoadsEmptyAndIsCreated()
    {
        test::TempWorkDir dir;
        CallLogLines lines(records({"stale"}));
        QVERIFY(FillLogEditor(lines));
        QVERIFY(lines.isEmpty());
        QVERIFY(test::fileExists(kCallLogFile));
    }

    void failedRewriteReportsTheFile()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a"}));
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        QVERIFY(QFile::remove(kCallLogFile));
        QVERIFY(QDir().mkdir(kCallLogFile)); // something that cannot be read or replaced
        lines.toggleMark(0);
        const FileResult result = RewriteCallLog(lines);
        QVERIFY(!result.ok());
        QVERIFY(result.fileName().contains(kCallLogFile));
        QCOMPARE(lines.listedRecords(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCallLogLines)
#include "tst_callloglines.moc"
