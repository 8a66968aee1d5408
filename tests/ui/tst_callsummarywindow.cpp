/*
 * Checks the call summary window by writing a made-up call log to a temporary working directory,
 * opening the window over it and reading back what its labels, tables, chart, printout and CSV
 * export hold. A Run carries what a test shares: the directory, the recorded message boxes, the
 * fixed clock, the scripted file answers, the PDF target and the session that points to several of
 * them. Its open() must write the log before summarising it, as the summary is read from the file.
 * Expected values are either worked out by hand from a five-call log or computed by the data
 * functions from the same bytes, so a wrong figure in the window shows up against a separate one.
 */
#include "common/controlprops.h"
#include "data/calllog.h"
#include "data/callsummary.h"
#include "data/calltotals.h"
#include "print/pdffiletarget.h"
#include "ui/help/helpcontexts.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/callsummaryopener.h"
#include "ui/log/callsummarywindow.h"
#include "ui/log/monthchart.h"
#include "ui/session/session.h"

#include "generatedcalllog.h"
#include "widgettestsupport.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

// Encodes one log record. Time and number are fixed, as the tables and the chart group by name and
// month only. A blank mark makes a call that counts, "X" one that the summary leaves out.
QByteArray call(const QString& mark, const QString& date, const QString& name,
                const QString& length)
{
    return EncodeCallRecord(
        {mark, date, QStringLiteral("02:35 PM"), name, QStringLiteral("555-1234"), length});
}

// A run of the dialer with recorded boxes and file dialogs, a fixed date, PDF printing and a
// fresh working directory.
struct Run
{
    // Declared first, so the working directory is already in place when `printer` below asks
    // QDir::current() for its path, and it outlives the other members.
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
    test::ScriptedFileChooser files;
    PdfFileTarget printer{QDir::current().filePath(QStringLiteral("summary.pdf"))};
    // Holds plain pointers to the members above, so it has to stay declared after them: it is then
    // built last and destroyed first.
    Session session{Services{&messages, &clock, nullptr, &printer}};

    // The window over `log`, shown.
    std::unique_ptr<CallSummaryWindow> open(const QByteArray& log)
    {
        writeFile(kCallLogFile, log);
        CallSummary summary;
        if (!SummariseCallLogFile(summary))
            qFatal("the log did not read");
        auto window = std::make_unique<CallSummaryWindow>(session, files, std::move(summary));
        // The unique_ptr returned owns the window. If closing deleted it as well, the pointer
        // would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }
};

// Looks a control up by object name and type. A miss ends the whole run through qFatal, so callers
// use the result without a null check.
template <typename T> T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Each row of a table as its cells' texts joined by "|".
QStringList rows(QTableView* table)
{
    // Goes through the model the view uses, so the rows come out in their sorted order, and the
    // cells as display text: "Smith|2|0:05:00" is name, calls and time.
    QStringList texts;
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// Extracts the PDF's text with the external pdftotext; "-" sends it to standard output and -layout
// keeps a table row's cells on one line. Gives an empty string if the tool can't be started, takes
// over 30 seconds or reports an error.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

const QString kDec96 = QStringLiteral("12-31-1996");
const QString kJan97 = QStringLiteral("01-01-1997");

// Five records, four of which count. Smith has 0:04:07 and, as "SMITH ", 0:00:53, together 300
// seconds or 0:05:00; the nine hours marked "X" must appear nowhere. The ten blanks in Bo's record
// fill the date field, which makes that call undated.
QByteArray smallLog()
{
    return call(" ", kDec96, "Smith", "0:04:07") + call(" ", kJan97, "ana", "0:01:00") +
           call("X", kJan97, "Smith", "9:00:00") + call(" ", kJan97, "SMITH ", "0:00:53") +
           call(" ", "          ", "Bo", "0:00:10");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data first supplies the rows
// for the test of the same name. The tests share nothing: each builds its own Run.
class TestCallSummaryWindow : public QObject
{
    Q_OBJECT

private slots:
    // The window's count and total time are the viewer's, and each table's rows add up to
    // them, whatever the log holds.
    void totalsAreTheViewers_data()
    {
        // The type must match the values streamed into the rows exactly, hence the u suffix on the
        // seeds below; Qt Test rejects a row whose value has another type.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("empty log") << 1u << 0;
        QTest::newRow("a few calls") << 2u << 9;
        QTest::newRow("thousands of calls") << 3u << 4000;
    }
    void totalsAreTheViewers()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        Run run;
        // The seven extra bytes are too few for a record, so the log ends in a fragment that must
        // change no total and raise no message box.
        const QByteArray log = test::GeneratedCallLog(seed, count) + QByteArray("partial");
        const auto window = run.open(log);
        CallLogViewer viewer(run.session, {});
        const CallTotals totals = TotalCallLog(log);
        QCOMPARE(control<QLabel>(window.get(), "LblCalls")->text(),
                 control<QLabel>(&viewer, "Label7")->text());
        QCOMPARE(control<QLabel>(window.get(), "LblTotalTime")->text(),
                 CallSecondsText(TotalSeconds(totals)));
        // Column 1 holds the number of calls in both tables, so one loop can add up either.
        for (const char* name : {"NameTable", "MonthTable"}) {
            QAbstractItemModel* model = control<QTableView>(window.get(), name)->model();
            qint64 calls = 0;
            for (int row = 0; row < model->rowCount(); ++row)
                calls += model->index(row, 1).data().toLongLong();
            QCOMPARE(calls, totals.calls);
        }
        // Times are added from the summary's groups, because the table cells hold them as h:mm:ss
        // text.
        qint64 seconds = 0;
        for (const CallGroupTotal& group : window->summary().byMonth)
            seconds += group.seconds;
        QCOMPARE(seconds, TotalSeconds(totals));
        QVERIFY(run.messages.shown.isEmpty());
    }

    // Unmarked calls only, names without regard to case and blanks, months oldest first
    // and undated calls last; a header click sorts by that column.
    void tablesAndSorting()
    {
        Run run;
        const auto window = run.open(smallLog());
        auto* names = control<QTableView>(window.get(), "NameTable");
        // Ignoring case puts "ana" before "Bo"; a plain character comparison would put the
        // capitals first.
        QCOMPARE(rows(names), (QStringList{"ana|1|0:01:00", "Bo|1|0:00:10", "Smith|2|0:05:00"}));
        auto* months = control<QTableView>(window.get(), "MonthTable");
        // January 1997 adds 60 and 53 seconds to 113, or 0:01:53. The marked call of that month is
        // not in it.
        QCOMPARE(rows(months),
                 (QStringList{"1996-12|1|0:04:07", "1997-01|2|0:01:53", "(no date)|1|0:00:10"}));
        for (const QTableView* table : {names, months}) {
            QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 0);
            QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        }

        // The line picked stays picked where the sort moves it; equal rows keep their order.
        names->setCurrentIndex(names->model()->index(0, 0));
        names->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
        // By time descending the seconds run 300, 60, 10, which moves the picked "ana" from row 0
        // to row 1.
        QCOMPARE(rows(names), (QStringList{"Smith|2|0:05:00", "ana|1|0:01:00", "Bo|1|0:00:10"}));
        QCOMPARE(names->currentIndex().row(), 1);
        names->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        // "ana" and "Bo" tie at one call each and keep the order they had in the previous sort, so
        // this result depends on the sort before it.
        QCOMPARE(rows(names), (QStringList{"ana|1|0:01:00", "Bo|1|0:00:10", "Smith|2|0:05:00"}));
        QCOMPARE(names->currentIndex().row(), 0);
        names->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
        QCOMPARE(window->shownGrouping(), SummaryGrouping::ByName);
        QCOMPARE(window->shownRows().first().key, QStringLiteral("Smith"));
        control<QTabWidget>(window.get(), "Tabs")->setCurrentIndex(1);
        QCOMPARE(window->shownGrouping(), SummaryGrouping::ByMonth);
        // The undated group's key is empty; "(no date)" is only the text its table cell shows.
        QCOMPARE(window->shownRows().last().key, QString());
    }

    // A summary put together by hand, without its names' keys, sorts by name all the same.
    void summaryWithoutKeysSortsByName()
    {
        Run run;
        CallSummary summary;
        summary.byName = {{QStringLiteral("Smith"), 2, 300}, {QStringLiteral("ana"), 1, 60}};
        // Built on the stack and never shown. Deleting itself on close would be an error here, so
        // the attribute is cleared below.
        CallSummaryWindow window(run.session, run.files, summary);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* names = control<QTableView>(&window, "NameTable");
        QCOMPARE(rows(names), (QStringList{"ana|1|0:01:00", "Smith|2|0:05:00"}));
        names->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        QCOMPARE(rows(names), (QStringList{"Smith|2|0:05:00", "ana|1|0:01:00"}));
    }

    // The bars are the months' times, in minutes, or in hours once a month holds ten; a
    // long log charts its last 36 months. A screen reader reads the title and every bar.
    void chart_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<qreal>>("bars");
        // 247 and 113 seconds are the two dated months of smallLog(); Bo's undated call gets no
        // bar.
        QTest::newRow("minutes") << smallLog() << "Total time by month"
                                 << "Minutes" << QList<qreal>{247 / 60.0, 113 / 60.0};
        // 9:30 and 0:30 add up to exactly ten hours in one month, the smallest time that switches
        // the unit.
        QTest::newRow("hours") << call(" ", kDec96, "Ana", "9:30:00") +
                                      call(" ", kDec96, "Ana", "0:30:00") +
                                      call(" ", kJan97, "Ana", "1:00:00")
                               << "Total time by month"
                               << "Hours" << QList<qreal>{10, 1};
        // A single bar of a third of a minute, which makes for an axis so short that whole-number
        // tick labels would repeat.
        QTest::newRow("seconds") << call(" ", kDec96, "Ana", "0:00:20") << "Total time by month"
                                 << "Minutes" << QList<qreal>{20 / 60.0};
        // Forty months from January 1990, each with one call as many minutes long as its index:
        // index 13 is 02-01-1991 with 0:13:00. Dropping the first four leaves bars of 4 to 39
        // minutes, so a window shifted by one month would show.
        QByteArray years;
        for (int month = 0; month < 40; ++month)
            years +=
                call(" ",
                     QStringLiteral("%1-01-%2")
                         .arg(month % 12 + 1, 2, 10, QLatin1Char('0'))
                         .arg(1990 + month / 12),
                     "Ana", QStringLiteral("0:%1:00").arg(month % 60, 2, 10, QLatin1Char('0')));
        QList<qreal> last36;
        for (int month = 4; month < 40; ++month)
            last36 << month;
        QTest::newRow("the last 36 months") << years << "Total time by month, the last 36 months"
                                            << "Minutes" << last36;
        QTest::newRow("no dated calls")
            << call(" ", "          ", "Ana", "0:01:00") << "Total time by month: no dated calls"
            << "Minutes" << QList<qreal>{};
    }
    void chart()
    {
        QFETCH(QByteArray, log);
        QFETCH(QList<qreal>, bars);
        Run run;
        const auto window = run.open(log);
        auto* view = control<QChartView>(window.get(), "MonthChart");
        // QTEST takes the expected value straight from the data column named, which is why title
        // and unit are not fetched above.
        QTEST(view->chart()->title(), "title");
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series().constFirst());
        QVERIFY(series);
        QBarSet* set = series->barSets().constFirst();
        QTEST(set->label(), "unit");
        QCOMPARE(set->count(), bars.size());
        // QCOMPARE allows floating-point values a small relative difference, so 113 / 60.0 need
        // not match to the last bit.
        for (int i = 0; i < bars.size(); ++i)
            QCOMPARE(set->at(i), bars[i]);

        // Each tick of the time axis reads as its own value.
        const auto* time =
            qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).constFirst());
        QVERIFY(time);
        QStringList ticks;
        // The ticks enclose one gap fewer than their number: 6 ticks from 0 to 10 stand 2 apart.
        const double step = (time->max() - time->min()) / (time->tickCount() - 1);
        for (int i = 0; i < time->tickCount(); ++i)
            ticks << QString::asprintf(time->labelFormat().toLatin1().constData(),
                                       time->min() + i * step);
        // A set drops duplicates, so it is smaller than the list as soon as two ticks read alike.
        QCOMPARE(QSet<QString>(ticks.begin(), ticks.end()).size(), ticks.size());

        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(view);
        QTEST(chart->text(QAccessible::Name), "title");
        const QString description = chart->text(QAccessible::Description);
        const MonthChartValues values = ChartMonths(window->summary().byMonth);
        // Stopping at "call" lets the text match both "1 call" and "2 calls".
        for (const CallGroupTotal& month : values.months)
            QVERIFY2(
                description.contains(QStringLiteral("%1: %2 call").arg(month.key).arg(month.calls)),
                qPrintable(description));
    }

    // The month labels under the bars never run into each other: a label across fits the
    // room from its month to the next one named, an upright one's height does.
    void monthLabelsKeepApart_data()
    {
        QTest::addColumn<int>("months");
        QTest::newRow("half a year") << 6;
        QTest::newRow("a year") << 12;
        QTest::newRow("three years") << 36;
    }
    void monthLabelsKeepApart()
    {
        QFETCH(int, months);
        QByteArray log;
        for (int month = 0; month < months; ++month)
            log += call(" ",
                        QStringLiteral("%1-01-%2")
                            .arg(month % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(1996 + month / 12),
                        "Ana", "0:01:00");
        Run run;
        const auto window = run.open(log);
        // The plot area is measured below, so the window has to be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* view = control<QChartView>(window.get(), "MonthChart");
        auto* axis = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).constFirst());
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        QVERIFY(labels.size() >= 2);
        const qreal perMonth = view->chart()->plotArea().width() / (axis->max() - axis->min());
        // The distance between the first two named months stands for the spacing of them all. With
        // 720 px over 36 units, a unit is 20 px, and names 3 units apart have 60 px each.
        const qreal room = perMonth * (axis->endValue(labels[1]) - axis->endValue(labels[0]));
        const QFontMetricsF metrics(axis->labelsFont());
        for (const QString& label : labels) {
            const qreal across =
                axis->labelsAngle() == 0 ? metrics.horizontalAdvance(label) : metrics.height();
            QVERIFY2(
                across <= room,
                qPrintable(QStringLiteral("%1: %2 px in %3 px").arg(label).arg(across).arg(room)));
        }
    }

    // A log of 65,536 calls or more is read on another thread behind a progress dialog,
    // and the window made once it is in; asked again meanwhile, nothing more is made.
    void largeLogOpensOnceRead()
    {
        Run run;
        const QByteArray log = test::GeneratedCallLog(5u, 70000);
        writeFile(kCallLogFile, log);
        QWidget dialer;
        dialer.show();
        CallSummaryOpener opener(run.session);
        // Connected before the first show(), so that no emission can be missed.
        QSignalSpy shown(&opener, &CallSummaryOpener::windowShown);
        // No window exists yet while the log is being read, so the caller gets null; the single
        // windowShown counted below proves that the second request started nothing of its own.
        QCOMPARE(opener.show(&dialer), nullptr);
        QVERIFY(opener.progressDialog());
        QCOMPARE(opener.show(&dialer), nullptr);
        QVERIFY(shown.wait(60000));
        QCOMPARE(shown.size(), 1);
        CallSummaryWindow* window = opener.window();
        QVERIFY(window);
        QCOMPARE(window->summary().calls, SummariseCallLog(log).calls);
        QCOMPARE(window->summary().byName, SummariseCallLog(log).byName);
        QVERIFY(window->isVisible());
        QCOMPARE(opener.show(&dialer), window);
        window->close();
        // Polled rather than checked at once, to give the event loop time to finish the closing.
        QTRY_VERIFY(!opener.window());
        QVERIFY(run.messages.shown.isEmpty());
    }

    // Print prints the table shown, in the order shown, with the log's totals.
    void printsTheTableShown()
    {
        Run run;
        const auto window = run.open(smallLog());
        control<QTableView>(window.get(), "NameTable")
            ->horizontalHeader()
            ->setSortIndicator(1, Qt::DescendingOrder);
        control<QPushButton>(window.get(), "CmndPrint")->click();
        QCOMPARE(run.messages.shown.size(), 1); // where the PDF went
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Information);
        const QString text = pdfText(QStringLiteral("summary.pdf"));
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // The heading's date comes from Run's fixed clock, not from the day of the test.
        QVERIFY2(text.contains(QStringLiteral("VOXTALLY 5 March 96 - CALLS BY NAME")),
                 qPrintable(text));
        // The pattern allows any run of blanks between the cells, as the column spacing in the
        // extracted text is not fixed.
        const qsizetype smith =
            text.indexOf(QRegularExpression(QStringLiteral("Smith\\s+2\\s+0:05:00")));
        const qsizetype ana =
            text.indexOf(QRegularExpression(QStringLiteral("ana\\s+1\\s+0:01:00")));
        // indexOf gives -1 for no match, so with smith at 0 or more, ana > smith proves both that
        // ana was found and that it is printed below Smith. Sorted by name it would come first.
        QVERIFY2(smith >= 0 && ana > smith, qPrintable(text));
        // 247 + 60 + 53 + 10 seconds make 370, or 0:06:10, over the four unmarked calls.
        QVERIFY2(text.contains(QStringLiteral("CALLS: 4   TOTAL TIME: 0:06:10")), qPrintable(text));
    }

    // Export writes the table shown as CSV, in the order shown.
    void exportsTheTableShown()
    {
        Run run;
        const auto window = run.open(smallLog());
        control<QTabWidget>(window.get(), "Tabs")->setCurrentIndex(1);
        control<QTableView>(window.get(), "MonthTable")
            ->horizontalHeader()
            ->setSortIndicator(2, Qt::DescendingOrder);
        const QString path = QDir::current().filePath(QStringLiteral("months.csv"));
        // The answer has to be queued before the click, since the file is asked for while the
        // click is handled.
        run.files.answers << path;
        control<QPushButton>(window.get(), "CmndExport")->click();
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(run.files.asked.size(), 1);
        QVERIFY(run.files.asked[0].suggested.endsWith(QStringLiteral("Calls by month.csv")));
        // The expected bytes are built from shownRows(), which follows both the selected tab and
        // the sort.
        QCOMPARE(readFile(path), CallSummaryCsv(window->shownRows(), QStringLiteral("Month")));
        QCOMPARE(window->shownRows().first().key, QStringLiteral("1996-12"));
    }

    // A screen reader finds a window with its title, the tables by name with their cells,
    // each result box with what it counts; F1 opens the summary's topic.
    void readableAndHelped()
    {
        Run run;
        const auto window = run.open(smallLog());
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), kSummaryTitle);
        QCOMPARE(HelpContextId(window.get()), kHelpCallSummary);
        for (const char* name : {"NameTable", "MonthTable"}) {
            QAccessibleInterface* table =
                QAccessible::queryAccessibleInterface(control<QTableView>(window.get(), name));
            QVERIFY(!table->text(QAccessible::Name).isEmpty());
            QVERIFY(table->tableInterface());
            // Three groups in either table: three names, and two months plus the undated calls.
            QCOMPARE(table->tableInterface()->rowCount(), 3);
        }
        QAccessibleInterface* calls =
            QAccessible::queryAccessibleInterface(control<QLabel>(window.get(), "LblCalls"));
        QCOMPARE(calls->text(QAccessible::Name), QStringLiteral("4"));
        QCOMPARE(calls->text(QAccessible::Description), QStringLiteral("Calls"));
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QCOMPARE(HelpContextId(button), kHelpCallSummary);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp has its generated code compiled in the same
// place.
QTEST_MAIN(TestCallSummaryWindow)
#include "tst_callsummarywindow.moc"
