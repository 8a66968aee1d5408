#include "data/calllog.h"
#include "print/calllogreport.h"
#include "print/callsummaryprint.h"
#include "print/devicemetrics.h"
#include "print/pdffiletarget.h"
#include "print/printmessages.h"
#include "print/readmeprint.h"

#include "widgettestsupport.h"

#include <QPagedPaintDevice>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace vox;
using vox::test::pdfPages;
using vox::test::writeFile;

namespace {

QByteArray callLog(int records)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        bytes += EncodeCallRecord({QStringLiteral(" "), QStringLiteral("03-05-1996"),
                                   QStringLiteral("02:35 PM"), QStringLiteral("Call %1").arg(i),
                                   QStringLiteral("555-1234"), QStringLiteral("0:04:07")});
    }
    return bytes;
}

// A PDF target that also checks every page of the job fits the device's printable area.
class CheckingTarget final : public PrinterTarget
{
public:
    std::function<PagedPrintout(const PrintMetrics&)> layout;
    QString overflow;

    PrintOutcome print(const QString& name, const QString& pdf, const PaintJob& paint) override
    {
        return m_pdf.print(name, pdf, [&](QPagedPaintDevice& device, QPainter& painter) {
            const DeviceMetrics metrics(PrinterFont(fontName(), fontSize()), device);
            const int height = int(device.height() * 1440.0 / device.logicalDpiY());
            const PagedPrintout printout = layout(metrics);
            for (const PrintedPage& page : printout.pages()) {
                for (const PrintedLine& line : page.lines) {
                    if (line.y + metrics.lineHeight() > height ||
                        line.x + metrics.textWidth(line.text) > metrics.printableWidth())
                        overflow = line.text;
                }
            }
            return paint(device, painter);
        });
    }

private:
    PdfFileTarget m_pdf;
};

} // namespace

class TestPrintJobs : public QObject
{
    Q_OBJECT

private slots:
    void reportGoesToPdfWithoutPrinter()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::TempWorkDir dir;
        writeFile(kCallLogFile, callLog(101));
        test::RecordingMessageBoxes messages;
        const test::FixedClock clock(QDateTime(QDate(1996, 3, 5), QTime(14, 35)));
        PdfFileTarget printer;
        printer.setFontName(QStringLiteral("Times New Roman"));

        QVERIFY(PrintCallLog(printer, messages, clock, nullptr));

        const QString pdf = dir.filePath(QStringLiteral("PHONE.pdf"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Information);
        QCOMPARE(messages.shown[0].title, QStringLiteral("VOXTALLY"));
        QVERIFY2(messages.shown[0].text.contains(pdf), qPrintable(messages.shown[0].text));
        QCOMPARE(printer.fontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(printer.fontSize(), 12);

        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains(QStringLiteral("VOXTALLY 5 March 96")));
        QVERIFY(pages[0].contains(QRegularExpression(
            QStringLiteral("03-05-1996\\s+02:35 PM\\s+Call 0\\s+555-1234\\s+0:04:07"))));
        QVERIFY(pages[0].contains(QStringLiteral("Call 49 ")));
        QVERIFY(!pages[0].contains(QStringLiteral("Call 50 ")));
        QVERIFY(pages[1].contains(QStringLiteral("Page No. 2")));
        QVERIFY(pages[1].contains(QStringLiteral("Call 50 ")));
        QVERIFY(pages[1].contains(QStringLiteral("Call 100 ")));
        QVERIFY(pages[2].contains(QStringLiteral("Page No. 3")));
        // 101 calls of 4 minutes 7 seconds: 6:55:47.
        QVERIFY(pages[2].contains(QStringLiteral("TOTAL TIME: 6 Hrs 55 Mins")));
        QVERIFY(!pages[2].contains(QStringLiteral("Call ")));
    }

    // A control byte in a damaged record is printed as a visible sign in its place: the line
    // is not broken there, and the fields after it keep their columns.
    void controlBytesDoNotBreakAReportLine()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::TempWorkDir dir;
        QByteArray log = callLog(2);
        log.replace("Call 0", "Ca\nl\t0"); // as long, so every record stays whole
        writeFile(kCallLogFile, log);
        test::RecordingMessageBoxes messages;
        const test::FixedClock clock(QDateTime(QDate(1996, 3, 5), QTime(14, 35)));
        PdfFileTarget printer;

        QVERIFY(PrintCallLog(printer, messages, clock, nullptr));

        const QStringList pages = pdfPages(dir.filePath(QStringLiteral("PHONE.pdf")));
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pages[0].split(QLatin1Char('\n'));
        const auto first = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(QStringLiteral("Ca"));
        });
        QVERIFY(first != lines.end());
        QVERIFY2(first->contains(QRegularExpression(
                     QStringLiteral("03-05-1996\\s+02:35 PM\\s+Ca.l.0\\s+555-1234\\s+0:04:07"))),
                 qPrintable(*first));
        QCOMPARE(first->indexOf(QStringLiteral("555-1234")),
                 std::next(first)->indexOf(QStringLiteral("555-1234")));
    }

    void printoutsFitThePage_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::newRow("report") << "report";
        QTest::newRow("read-me") << "read-me";
        QTest::newRow("call summary") << "summary";
    }
    void printoutsFitThePage()
    {
        QFETCH(QString, printout);
        test::TempWorkDir dir;
        test::RecordingMessageBoxes messages;
        const test::FixedClock clock(QDateTime(QDate(1996, 9, 30), QTime(14, 35)));
        CheckingTarget printer;
        QStringList readMe;
        for (int i = 0; i < 92; ++i)
            readMe.append(
                QStringLiteral("A read-me line of sixty characters, about what fits WWWWWWW"));
        // The longest names the log holds, counts and times of many digits.
        QList<CallGroupTotal> groups;
        for (int i = 0; i < 120; ++i)
            groups.append({QStringLiteral("WWWWWWWWWWWWW%1").arg(i, 2, 10, QLatin1Char('0')),
                           9999999 - i, qint64(99999) * 3600 + 3599});
        const CallSummary summary{groups, {}, 999999999, qint64(9999999) * 3600, {}};
        if (printout == QLatin1String("report")) {
            writeFile(kCallLogFile, callLog(101));
            printer.layout = [](const PrintMetrics& metrics) {
                return CallLogReport(callLog(101), QStringLiteral("99 Hrs 59 Mins"),
                                     QDate(1996, 9, 30), metrics);
            };
            QVERIFY(PrintCallLog(printer, messages, clock, nullptr));
        } else if (printout == QLatin1String("summary")) {
            printer.layout = [&](const PrintMetrics& metrics) {
                return CallSummaryPrintout(groups, SummaryGrouping::ByName, summary,
                                           QDate(1996, 9, 30), metrics);
            };
            QVERIFY(PrintCallSummary(printer, messages, clock, groups, SummaryGrouping::ByName,
                                     summary, nullptr));
        } else {
            writeFile(QStringLiteral("voxtal.txt"), readMe.join(QStringLiteral("\r\n")).toLatin1());
            printer.layout = [&](const PrintMetrics& metrics) {
                return ReadMePrintout(readMe, metrics);
            };
            QVERIFY(PrintReadMe(printer, messages, {}, nullptr));
        }
        QVERIFY2(printer.overflow.isEmpty(), qPrintable(printer.overflow));
    }

    void readMeIsFoundWithoutRegardToCase()
    {
        test::TempWorkDir dir;
        writeFile(QStringLiteral("VOXTAL.TXT"), "First line\r\nSecond line\nThird line\r\n");
        test::RecordingMessageBoxes messages;
        PdfFileTarget printer;
        QVERIFY(PrintReadMe(printer, messages, {}, nullptr));
        QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
        QCOMPARE(printer.fontSize(), 12);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.contains(dir.filePath(QStringLiteral("voxtal.pdf"))));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        const QStringList pages = pdfPages(dir.filePath(QStringLiteral("voxtal.pdf")));
        QCOMPARE(pages.size(), 1);
        for (const char* text : {"VOXTALLY", "First line", "Second line", "Third line"})
            QVERIFY2(pages[0].contains(QLatin1String(text)), text);
    }

    void missingReadMePrintsNothing()
    {
        test::TempWorkDir dir;
        test::RecordingMessageBoxes messages;
        PdfFileTarget printer;
        QVERIFY(!PrintReadMe(printer, messages, {}, nullptr));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Exclamation);
        QCOMPARE(messages.shown[0].title, QStringLiteral("VOXTALLY"));
        QCOMPARE(messages.shown[0].text, QStringLiteral("Voxtal.txt not found "));
        QVERIFY(!test::fileExists(QStringLiteral("voxtal.pdf")));
    }

    // A long job names the page it prints while the program's events go on, and can be
    // cancelled: nothing of it is saved, an earlier file stays, and no box says it printed.
    void cancelledReportLeavesNothing()
    {
        test::TempWorkDir dir;
        writeFile(kCallLogFile, callLog(40000)); // 785 pages
        const QByteArray earlier("an earlier printout");
        writeFile(kReportPdfFile, earlier);
        test::RecordingMessageBoxes messages;
        const test::FixedClock clock(QDateTime(QDate(1996, 3, 5), QTime(14, 35)));
        PdfFileTarget printer;
        QWidget window;
        window.show();
        QStringList labels;
        QTimer meanwhile; // an event of the program while the job runs
        connect(&meanwhile, &QTimer::timeout, &window, [&] {
            auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
            if (!progress || !progress->isVisible() || progress->wasCanceled())
                return;
            QCOMPARE(progress->windowModality(), Qt::WindowModal);
            labels << progress->labelText();
            if (labels.size() == 3)
                progress->findChild<QPushButton*>()->click();
        });
        meanwhile.start(5);

        QVERIFY(!PrintCallLog(printer, messages, clock, &window));
        QCOMPARE(labels.size(), 3);
        const QRegularExpression label(QStringLiteral("^Printing page (\\d+) of 785\\.\\.\\.$"));
        for (const QString& text : labels)
            QVERIFY2(label.match(text).hasMatch(), qPrintable(text));
        QVERIFY(label.match(labels[0]).captured(1).toInt() > 1);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(test::readFile(kReportPdfFile), earlier);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
                 (QStringList{kCallLogFile, kReportPdfFile}));
        QVERIFY(!window.findChild<QProgressDialog*>());
    }

    void failedJobIsReported()
    {
        test::TempWorkDir dir;
        test::RecordingMessageBoxes messages;
        const test::FixedClock clock(QDateTime(QDate(1996, 3, 5), QTime(14, 35)));
        PdfFileTarget printer(QStringLiteral("no/such/folder/report.pdf"));
        QVERIFY(!PrintCallLog(printer, messages, clock, nullptr));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(messages.shown[0].title, kPrintErrorTitle);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("report.pdf")));
        QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
    }

    void readMeLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("last line without line end")
            << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("LF and CR alone") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines stay")
            << QByteArray("a\r\n\r\n\nb") << QStringList{"a", "", "", "b"};
        QTest::newRow("ANSI text")
            << QByteArray("caf\xE9 \x80") << QStringList{QString::fromUtf8("café €")};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void readMeLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        test::TempWorkDir dir;
        writeFile(QStringLiteral("voxtal.txt"), file);
        QStringList read;
        bool found = false;
        QVERIFY(ReadReadMeLines({}, read, found));
        QVERIFY(found);
        QCOMPARE(read, lines);
    }
};

QTEST_MAIN(TestPrintJobs)
#include "tst_printjobs.moc"
