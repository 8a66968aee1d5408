#include "data/calllog.h"
#include "print/calllogreport.h"
#include "print/callsummaryprint.h"
#include "print/readmeprint.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;

namespace {

// A printer 11000 twips wide whose font is 144 twips a character and 240 a line.
class FixedMetrics final : public PrintMetrics
{
public:
    int printableWidth() const override { return 11000; }
    int lineHeight() const override { return 240; }
    double columnWidth() const override { return 144; }
    int textWidth(const QString& text) const override { return int(text.size()) * 144; }
};

constexpr int kLine = 240;
constexpr int kFirstBodyTop = 4 * kLine; // two empty lines, the title, an empty line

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

// The body lines of a page: every line but the title, the page heading and the closing line.
QList<PrintedLine> bodyOf(const PrintedPage& page, const QString& title, const QString& closing)
{
    QList<PrintedLine> body;
    for (const PrintedLine& line : page.lines) {
        if (line.text != title && !line.text.startsWith(kPageHeading) &&
            (closing.isEmpty() || line.text != closing))
            body.append(line);
    }
    return body;
}

// Checks what every page of both printouts has in common: the title on page 1, the heading
// on the others, the body lines in order at their column one line apart, and the closing
// line after an empty line at the end of the last page.
void checkPages(const PagedPrintout& printout, const QList<int>& bodyPerPage,
                const QStringList& bodyTexts, int bodyX, int laterBodyTop, const QString& closing)
{
    const QList<PrintedPage> pages = printout.pages();
    QCOMPARE(pages.size(), bodyPerPage.size());
    const QString title = printout.style().title;
    int next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const PrintedPage& page = pages[p];
        if (p == 0) {
            const int titleX = 5500 - int(std::lround(title.size() * 144 / 2.0));
            QCOMPARE(page.lines.first(), (PrintedLine{title, titleX, 2 * kLine}));
        } else {
            QCOMPARE(page.lines.first(),
                     (PrintedLine{QStringLiteral("Page No. %1").arg(p + 1), 14 * 144, 400}));
        }
        const QList<PrintedLine> body = bodyOf(page, title, closing);
        QCOMPARE(body.size(), bodyPerPage[p]);
        const int top = p == 0 ? kFirstBodyTop : laterBodyTop;
        for (int i = 0; i < body.size(); ++i)
            QCOMPARE(body[i], (PrintedLine{bodyTexts[next++], bodyX, top + i * kLine}));

        if (closing.isEmpty())
            continue;
        const bool last = p == pages.size() - 1;
        const auto closings =
            std::count_if(page.lines.begin(), page.lines.end(),
                          [&](const PrintedLine& l) { return l.text == closing; });
        QCOMPARE(closings, last ? 1 : 0);
        if (last) {
            QCOMPARE(page.lines.last(),
                     (PrintedLine{closing, 9 * 144, top + int(body.size() + 1) * kLine}));
        }
    }
    QCOMPARE(next, bodyTexts.size());
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void reportTitle_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("title");
        QTest::newRow("day without leading zero") << QDate(1996, 3, 5) << "VOXTALLY 5 March 96";
        QTest::newRow("two-digit day and year") << QDate(2005, 12, 31) << "VOXTALLY 31 December 05";
    }
    void reportTitle()
    {
        QFETCH(QDate, date);
        QFETCH(QString, title);
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German)); // the month is English whatever the locale
        QCOMPARE(ReportTitle(date), title);
        QLocale::setDefault(previous);
    }

    void reportPages_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("bodyPerPage");
        QTest::newRow("empty log: title and total only") << 0 << QList<int>{0};
        QTest::newRow("49 records fit page 1") << 49 << QList<int>{49};
        QTest::newRow("50 records break to a page with the total") << 50 << QList<int>{50, 0};
        QTest::newRow("100 records") << 100 << QList<int>{50, 50};
        QTest::newRow("101 records: 50, 51, then the total") << 101 << QList<int>{50, 51, 0};
    }
    void reportPages()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, bodyPerPage);
        const QByteArray log = callLog(records);
        const PagedPrintout report =
            CallLogReport(log, QStringLiteral("2 Hrs 1 Mins"), QDate(1996, 3, 5), FixedMetrics());
        QCOMPARE(report.style().fontName, QStringLiteral("courier new"));
        QCOMPARE(report.style().fontPoints, 12);
        QStringList lines;
        for (int i = 0; i < records; ++i)
            lines.append(CallLogLine(CallRecordAt(log, i)));
        checkPages(report, bodyPerPage, lines, 4 * 144, 800,
                   QStringLiteral("TOTAL TIME: 2 Hrs 1 Mins"));
    }

    void emptyReportPlacesTheTotalAfterAnEmptyLine()
    {
        const PagedPrintout report =
            CallLogReport({}, QStringLiteral("0 Hrs 0 Mins"), QDate(1996, 3, 5), FixedMetrics());
        const QList<PrintedLine> lines = report.page(0).lines;
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], (PrintedLine{QStringLiteral("TOTAL TIME: 0 Hrs 0 Mins"), 1296, 1200}));
    }

    // The summary's table in the report's layout: a heading line, then a line a group with
    // its key, count and time in columns, and the whole log's totals to close.
    void summaryPages_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("bodyPerPage");
        QTest::newRow("no calls: the heading and the totals") << 0 << QList<int>{1};
        QTest::newRow("49 groups and the heading fill page 1") << 49 << QList<int>{50, 0};
        QTest::newRow("120 groups") << 120 << QList<int>{50, 51, 20};
    }
    void summaryPages()
    {
        QFETCH(int, groups);
        QFETCH(QList<int>, bodyPerPage);
        QList<CallGroupTotal> rows;
        CallSummary summary;
        for (int i = 0; i < groups; ++i) {
            rows.append(
                {i == 1 ? QString() : QStringLiteral("Caller %1").arg(i), i + 1, qint64(i) * 3661});
            summary.calls += i + 1;
            summary.seconds += qint64(i) * 3661;
        }
        const PagedPrintout printout = CallSummaryPrintout(rows, SummaryGrouping::ByName, summary,
                                                           QDate(1996, 3, 5), FixedMetrics());
        QCOMPARE(printout.style().fontName, QStringLiteral("courier new"));
        QCOMPARE(printout.style().title, QStringLiteral("VOXTALLY 5 March 96 - CALLS BY NAME"));
        QStringList lines{QStringLiteral("NAME                         CALLS    TOTAL TIME")};
        for (const CallGroupTotal& row : rows)
            lines.append(SummaryKeyText(row.key, SummaryGrouping::ByName).leftJustified(26) +
                         QString::number(row.calls).rightJustified(8) +
                         CallSecondsText(row.seconds).rightJustified(14));
        if (groups > 2) {
            QCOMPARE(lines[2], QStringLiteral("(no name)                        2       1:01:01"));
        }
        checkPages(printout, bodyPerPage, lines, 4 * 144, 800,
                   QStringLiteral("CALLS: %1   TOTAL TIME: %2")
                       .arg(summary.calls)
                       .arg(CallSecondsText(summary.seconds)));
    }

    void readMePages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("bodyPerPage");
        QTest::newRow("empty text") << 0 << QList<int>{0};
        QTest::newRow("45 lines: page 2 carries only its heading") << 45 << QList<int>{45, 0};
        QTest::newRow("46 lines") << 46 << QList<int>{45, 1};
        QTest::newRow("92 lines") << 92 << QList<int>{45, 46, 1};
    }
    void readMePages()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, bodyPerPage);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(i % 7 == 3 ? QString() : QStringLiteral("Read-me line %1").arg(i));
        const PagedPrintout printout = ReadMePrintout(text, FixedMetrics());
        QCOMPARE(printout.style().fontName, QStringLiteral("arial"));
        QCOMPARE(printout.style().title, QStringLiteral("VOXTALLY"));
        checkPages(printout, bodyPerPage, text, 9 * 144, 1650, QString());
    }
};

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
