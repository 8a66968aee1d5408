#include "data/calllog.h"
#include "data/calllogcsv.h"
#include "data/callloglines.h"
#include "data/calllogrecords.h"
#include "data/callsummary.h"
#include "data/calltotals.h"

#include "testsupport.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// How many files this process holds open that were removed or replaced since.
int openDeletedFiles()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        count += fd.symLinkTarget().endsWith(QStringLiteral(" (deleted)")) ? 1 : 0;
    return count;
}

// Calls numbered in their number field, every seventh one marked.
QByteArray numberedLog(int count)
{
    QByteArray log;
    log.reserve(count * kCallRecordSize);
    for (int i = 0; i < count; ++i) {
        QByteArray one = record("caller", i % 7 == 0 ? 'X' : ' ');
        one.replace(kCallNumberField.record, 8, QByteArray::number(i).rightJustified(8, '0'));
        log += one;
    }
    return log;
}

std::vector<bool> flags(std::initializer_list<bool> values)
{
    return std::vector<bool>(values);
}

// Which file the log is: a write in place keeps it, a rewrite puts a new one there.
ino_t fileIdentity(const QString& name)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(name).constData(), &status) != 0)
        qFatal("no %s", qPrintable(name));
    return status.st_ino;
}

QByteArray wholeRecords(const QByteArray& bytes)
{
    return bytes.first(CallRecordCount(bytes) * kCallRecordSize);
}

// What happens to the file between loading the editor's list and storing its marks.
enum class Underneath
{
    Nothing,
    CallsSaved,
    CutShorter,
    MarkChanged,   // of the line that is marked
    RecordChanged, // a name byte of that line's record
    PartialRecord, // a partial record after the last one
    SameBytesAnew, // replaced by a file of the same bytes
};

void change(Underneath what, qsizetype line)
{
    QByteArray bytes = readFile(kCallLogFile);
    const qsizetype at = line * kCallRecordSize;
    switch (what) {
    case Underneath::Nothing:
        return;
    case Underneath::CallsSaved:
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("later"))));
        return;
    case Underneath::CutShorter:
        bytes.truncate(3 * kCallRecordSize);
        break;
    case Underneath::MarkChanged:
        bytes[at] = bytes[at] == 'X' ? ' ' : 'X';
        break;
    case Underneath::RecordChanged:
        bytes[at + kCallNameField.record] = 'Z';
        break;
    case Underneath::PartialRecord:
        bytes += "tail";
        break;
    case Underneath::SameBytesAnew:
        QVERIFY(QFile::remove(kCallLogFile));
        break;
    }
    writeFile(kCallLogFile, bytes);
}

} // namespace

Q_DECLARE_METATYPE(Underneath)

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

    // The editor edits a copy and keeps its own list when the copy cannot be stored.
    void copiesAreApart()
    {
        const CallLogLines original(records({"a", "b", "c"}));
        CallLogLines marked = original;
        marked.toggleMark(1);
        CallLogLines deleted = marked;
        deleted.removeLines(flags({true, false, false}));
        deleted.toggleMark(0);
        QCOMPARE(original.records(), records({"a", "b", "c"}));
        QCOMPARE(original.line(1).size(), 72);
        QCOMPARE(marked.records(), record("a") + record("b", 'X') + record("c"));
        QCOMPARE(deleted.records(), records({"b", "c"}));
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

    // Mark stores a single changed mark as one byte in place when the file still holds the
    // list's records; whatever else happened, the file ends as the rewrite leaves it: the
    // list's records, then the whole records saved after them.
    void storeMarks_data()
    {
        QTest::addColumn<QList<int>>("toggled");
        QTest::addColumn<Underneath>("underneath");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("one line") << QList<int>{2} << Underneath::Nothing << true;
        QTest::newRow("one marked line unmarked") << QList<int>{4} << Underneath::Nothing << true;
        QTest::newRow("one line, calls saved meanwhile")
            << QList<int>{2} << Underneath::CallsSaved << true;
        QTest::newRow("one line, the same bytes in a new file")
            << QList<int>{2} << Underneath::SameBytesAnew << true;
        QTest::newRow("one line, the file cut shorter")
            << QList<int>{2} << Underneath::CutShorter << false;
        QTest::newRow("one line, the line cut off")
            << QList<int>{3} << Underneath::CutShorter << false;
        QTest::newRow("one line whose mark changed underneath")
            << QList<int>{2} << Underneath::MarkChanged << false;
        QTest::newRow("one line whose record changed underneath")
            << QList<int>{2} << Underneath::RecordChanged << false;
        QTest::newRow("one line, a partial record at the end")
            << QList<int>{2} << Underneath::PartialRecord << false;
        QTest::newRow("two lines") << QList<int>{1, 3} << Underneath::Nothing << false;
        QTest::newRow("a line toggled back") << QList<int>{2, 2} << Underneath::Nothing << false;
    }
    void storeMarks()
    {
        QFETCH(QList<int>, toggled);
        QFETCH(Underneath, underneath);
        QFETCH(bool, inPlace);
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a", "b", "c", "d"}) + record("e", 'X'));
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        for (const int line : toggled)
            lines.toggleMark(line);
        change(underneath, toggled.first());
        const QByteArray now = readFile(kCallLogFile);
        const QByteArray expected =
            lines.records() + wholeRecords(now).mid(lines.listedRecords() * kCallRecordSize);
        const ino_t before = fileIdentity(kCallLogFile);

        QVERIFY(StoreCallLogMarks(lines));
        QCOMPARE(readFile(kCallLogFile), expected);
        QCOMPARE(fileIdentity(kCallLogFile) == before, inPlace);
        QCOMPARE(lines.listedRecords(), lines.count());
    }

    // Marks one after another, each in place, with a Delete between them.
    void storeMarksAgainAndAgain()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a", "b", "c"}));
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        const auto storeOne = [&lines](qsizetype line) {
            lines.toggleMark(line);
            const ino_t before = fileIdentity(kCallLogFile);
            QVERIFY(StoreCallLogMarks(lines));
            QCOMPARE(fileIdentity(kCallLogFile), before);
        };
        storeOne(0);
        storeOne(0);
        storeOne(1);
        QCOMPARE(readFile(kCallLogFile), records({"a"}) + record("b", 'X') + record("c"));
        lines.removeLines(flags({true, false, false}));
        QVERIFY(RewriteCallLog(lines));
        storeOne(1);
        QCOMPARE(readFile(kCallLogFile), record("b", 'X') + record("c", 'X'));
        lines.toggleMark(0);
        lines.removeLines(flags({false, true}));
        QVERIFY(StoreCallLogMarks(lines)); // a Delete since: rewritten
        QCOMPARE(readFile(kCallLogFile), records({"b"}));
    }

    void storeMarksToAMissingFile()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a", "b"}));
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        QVERIFY(QFile::remove(kCallLogFile));
        lines.toggleMark(1);
        QVERIFY(StoreCallLogMarks(lines));
        QCOMPARE(readFile(kCallLogFile), record("a") + record("b", 'X'));
    }

    // Over several blocks of the copy: every kept record, its mark as the list has it, then
    // the calls saved since.
    void rewriteIsByteForByte_data()
    {
        QTest::addColumn<int>("records");
        QTest::newRow("read before the editor shows") << 45000;
        QTest::newRow("copied while the editor shows") << 70000;
    }
    void rewriteIsByteForByte()
    {
        test::TempWorkDir dir;
        QFETCH(int, records);
        const QByteArray log = numberedLog(records);
        writeFile(kCallLogFile, log);
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        std::vector<bool> removed(records);
        QByteArray expected;
        for (int i = 0; i < records; ++i) {
            removed[size_t(i)] = i % 5 == 1 || (i > 20000 && i < 20100);
            QByteArray one = log.mid(i * kCallRecordSize, kCallRecordSize);
            if (i % 3 == 0) {
                lines.toggleMark(i);
                one[0] = one[0] == 'X' ? ' ' : 'X';
            }
            if (!removed[size_t(i)])
                expected += one;
        }
        lines.removeLines(removed);
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), expected + record("saved"));
    }

    // A large log is copied in the background while the editor shows its lines from the
    // file; every store waits for the copy, and writes the list as it was when opened even
    // when the file changed after the copy was done.
    void largeLogIsCopiedWhileShown()
    {
        test::TempWorkDir dir;
        const QByteArray log = numberedLog(70000);
        writeFile(kCallLogFile, log);
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        const CallLogLines held(log);
        QCOMPARE(lines.count(), held.count());
        for (const qsizetype line : {0, 2298, 2299, 69999})
            QCOMPARE(lines.line(line), held.line(line));
        lines.toggleMark(5);
        const ino_t before = fileIdentity(kCallLogFile);
        QVERIFY(StoreCallLogMarks(lines));
        QCOMPARE(fileIdentity(kCallLogFile), before);
        QByteArray marked = log;
        marked[5 * kCallRecordSize] = marked[5 * kCallRecordSize] == 'X' ? ' ' : 'X';
        QCOMPARE(readFile(kCallLogFile), marked);

        QVERIFY(QFile(kCallLogFile).resize(10 * kCallRecordSize));
        QCOMPARE(lines.line(69999), held.line(69999));
        std::vector<bool> first(size_t(lines.count()));
        first[0] = true;
        lines.removeLines(first);
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(kCallLogFile), marked.mid(kCallRecordSize));
        // The log the rewrite replaced is not held open: its room on the disk is free.
        QTRY_COMPARE(openDeletedFiles(), 0);
    }

    // When the copy can't take every listed record (here the file holds fewer than the list
    // stands for, as when another program cuts it while it is copied), the lines past them
    // read as blank and every store fails, naming the file, with the file unchanged.
    void copyCutShortChangesNothing()
    {
        test::TempWorkDir dir;
        const QByteArray log = numberedLog(3000);
        writeFile(kCallLogFile, log);
        auto file = std::make_unique<QFile>(kCallLogFile);
        QVERIFY(file->open(QIODevice::ReadOnly));
        CallLogLines lines(std::make_shared<const CallLogRecords>(
            std::move(file), 3010, CallLogRecords::Copy::InBackground));
        QVERIFY(!lines.waitForRecords());
        QCOMPARE(lines.line(2999), CallLogLines(log).line(2999));
        QCOMPARE(lines.line(3000), QString(kCallLogLineLength, QLatin1Char(' ')));
        lines.toggleMark(1);
        const FileResult stored = StoreCallLogMarks(lines);
        QVERIFY(!stored.ok());
        QVERIFY(stored.fileName().contains(kCallLogFile));
        QVERIFY(stored.reason().contains(QStringLiteral("cut it shorter")));
        QVERIFY(!RewriteCallLog(lines).ok());
        QCOMPARE(readFile(kCallLogFile), log);
    }

    // The viewer's lines are read from the file it opened as they are drawn: the same lines
    // and totals as the log's bytes give, over several blocks of the read, whatever happens
    // to the log afterwards.
    void viewerReadsTheFileItOpened()
    {
        test::TempWorkDir dir;
        QByteArray log = numberedLog(5000);
        // A length of another form in the second block: from there on the totals carry.
        log.replace(4000 * kCallRecordSize + kCallLengthField.record, kCallLengthWidth, "0:99:00");
        writeFile(kCallLogFile, log + "partial");
        CallLogLines lines;
        CallTotals totals;
        QVERIFY(FillLogViewer(lines, totals));
        QCOMPARE(totals, TotalCallLog(log));
        const CallLogLines held(log);
        QCOMPARE(lines.count(), held.count());
        QCOMPARE(lines.text(), held.text());
        QCOMPARE(lines.records(), log);

        // Calls saved since are not among its lines; a log put in its place reads as opened.
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        QVERIFY(QFile::remove(kCallLogFile));
        writeFile(kCallLogFile, records({"other"}));
        QCOMPARE(lines.count(), held.count());
        QCOMPARE(lines.line(4999), held.line(4999));
        QCOMPARE(lines.line(0), held.line(0));
    }

    // The viewer's totals are taken in parts of the log at once; they are those of the log
    // read from its start, whatever part holds a length of another form.
    void viewerTotalsOverSeveralParts_data()
    {
        QTest::addColumn<qsizetype>("otherForm"); // the record whose length is " 0:99:00"
        QTest::newRow("plain lengths only") << qsizetype(-1);
        QTest::newRow("another form in the first part") << qsizetype(10);
        QTest::newRow("another form in a later part") << qsizetype(140000);
    }
    void viewerTotalsOverSeveralParts()
    {
        QFETCH(qsizetype, otherForm);
        test::TempWorkDir dir;
        constexpr qsizetype records = 150001;
        QByteArray log = record("caller").repeated(records);
        for (qsizetype i = 0; i < records; i += 997) {
            log[i * kCallRecordSize + kCallLengthField.record + 3] = char('0' + i % 10);
            if (i % 3 == 0)
                log[i * kCallRecordSize] = 'X';
        }
        if (otherForm >= 0)
            log.replace(otherForm * kCallRecordSize + kCallLengthField.record, kCallLengthWidth,
                        "0:99:00");
        writeFile(kCallLogFile, log);
        CallLogLines lines;
        CallTotals totals;
        QVERIFY(FillLogViewer(lines, totals));
        QCOMPARE(lines.count(), records);
        QCOMPARE(totals, TotalCallLog(log));
    }

    // A log cut shorter under the viewer: the lines past the cut are blank and the others as
    // they were; nothing is read past the file's end, and its records are no longer whole.
    void viewerOfALogCutShorter()
    {
        test::TempWorkDir dir;
        const QByteArray log = records({"a", "b", "c"});
        writeFile(kCallLogFile, log);
        CallLogLines lines;
        CallTotals totals;
        QVERIFY(FillLogViewer(lines, totals));
        QVERIFY(QFile(kCallLogFile).resize(kCallRecordSize + 10));
        QCOMPARE(lines.count(), 3);
        QCOMPARE(lines.line(0), CallLogLines(log).line(0));
        const QString blank(kCallLogLineLength, QLatin1Char(' '));
        QCOMPARE(lines.line(1), blank);
        QCOMPARE(lines.line(2), blank);
        QVERIFY(!lines.forEachRecordRun([](QByteArrayView) { return true; }));
    }

    void viewerOfAMissingOrUnreadableLog()
    {
        test::TempWorkDir dir;
        CallLogLines lines(records({"stale"}));
        CallTotals totals{1, 2, 3, 4};
        QVERIFY(FillLogViewer(lines, totals));
        QVERIFY(lines.isEmpty());
        QCOMPARE(totals, CallTotals());
        QVERIFY(test::fileExists(kCallLogFile));

        QVERIFY(QFile::remove(kCallLogFile));
        QVERIFY(QDir().mkdir(kCallLogFile));
        lines = CallLogLines(records({"stale"}));
        const FileResult result = FillLogViewer(lines, totals);
        QVERIFY(!result.ok());
        QVERIFY(result.fileName().contains(kCallLogFile));
        QVERIFY(lines.isEmpty());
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

    // A call log that is a pipe or a device is no log: every reading and writing of it is
    // refused and changes nothing, where a read would wait for a writer that may never
    // come, and a saved call would go into the pipe or the device as if it were stored.
    // (The pipe has a writer here, so that a read of it cannot wait for ever.)
    void aPipeOrADeviceIsRefused_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("a link to a device") << false;
    }
    void aPipeOrADeviceIsRefused()
    {
        QFETCH(bool, pipe);
        test::TempWorkDir dir;
        writeFile(kCallLogFile, records({"a"}));
        CallLogLines editor;
        QVERIFY(FillLogEditor(editor));
        QVERIFY(QFile::remove(kCallLogFile));
        int writer = -1;
        if (pipe) {
            QCOMPARE(mkfifo(qPrintable(kCallLogFile), 0600), 0);
            writer = ::open(qPrintable(kCallLogFile), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), kCallLogFile));
        }
        const auto refused = [](const FileResult& result) {
            return !result.ok() && result.fileName() == kCallLogFile &&
                   result.reason() == kNotAFileReason;
        };

        CallLogLines lines;
        CallTotals totals;
        QVERIFY(refused(FillLogViewer(lines, totals)));
        QVERIFY(refused(FillLogEditor(lines)));
        editor.toggleMark(0);
        QVERIFY(refused(StoreCallLogMarks(editor)));
        QVERIFY(refused(RewriteCallLog(editor)));
        QVERIFY(refused(AppendCallRecord(DecodeCallRecord(record("saved")))));
        QByteArray bytes;
        QVERIFY(refused(ReadCallLog(bytes)));
        CallSummary summary;
        QVERIFY(refused(SummariseCallLogFile(summary)));
        QVERIFY(refused(ExportCallLog(QStringLiteral("calls.csv")).fileResult));
        QVERIFY(!test::fileExists(QStringLiteral("calls.csv")));
        if (pipe) {
            char byte = 0;
            QCOMPARE(::read(writer, &byte, 1), -1); // nothing went into it
            ::close(writer);
        }
    }
};

QTEST_GUILESS_MAIN(TestCallLogLines)
#include "tst_callloglines.moc"
