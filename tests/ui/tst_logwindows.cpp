#include "common/controlprops.h"
#include "data/calllog.h"
#include "data/calltotals.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/logtextview.h"
#include "ui/log/resultlabel.h"
#include "ui/main/childwindows.h"
#include "ui/session/session.h"

#include "fakedialerwindowlink.h"
#include "widgettestsupport.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <limits>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

QByteArray record(const QString& name, const QString& length = QStringLiteral("0:04:07"),
                  char mark = ' ')
{
    return EncodeCallRecord({QString(QLatin1Char(mark)), QStringLiteral("12-31-1996"),
                             QStringLiteral("02:35 PM"), name, QStringLiteral("555-1234"), length});
}

QByteArray abcd()
{
    return record("a") + record("b") + record("c") + record("d");
}

// A run of the dialer with recorded message boxes, a fixed date, PDF printing and a fresh
// working directory.
struct Run
{
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
    PdfFileTarget printer;
    Session session{Services{&messages, &clock, nullptr, &printer}};
    test::FakeDialerWindowLink dialer{session};
    ChildWindows windows{session, dialer};
};

template <typename T> T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QListView* list1(CallLogEditor* editor)
{
    return control<QListView>(editor, "List1");
}

QStringList lines(QListView* list)
{
    QStringList all;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        all.append(list->model()->index(row, 0).data().toString());
    return all;
}

void clickLine(QListView* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void click(QWidget* window, const char* button)
{
    control<QPushButton>(window, button)->click();
}

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both result boxes show their whole figure in at least 8.25-point type, inside the window,
// clear of each other and of the buttons, and with the sunken frame drawn around each box
// where it stands.
void checkFiguresShowWhole(CallLogViewer* viewer)
{
    auto* count = control<ResultLabel>(viewer, "Label7");
    auto* time = control<ResultLabel>(viewer, "Label5");
    const QImage shown = viewer->grab().toImage();
    for (const ResultLabel* label : {count, time}) {
        const QString text = label->text();
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(text) <=
                     label->contentsRect().width(),
                 qPrintable(text));
        QVERIFY(label->font().pointSizeF() >= 8.25);
        QVERIFY(viewer->rect().contains(label->geometry()));
        for (const QPushButton* button : viewer->findChildren<QPushButton*>())
            QVERIFY(!label->geometry().intersects(button->geometry()));
        const int middle = label->geometry().center().y();
        QCOMPARE(shown.pixelColor(label->geometry().left() - 1, middle), QColor(128, 128, 128));
        QCOMPARE(shown.pixelColor(label->geometry().right() + 1, middle), QColor(Qt::white));
    }
    QVERIFY(count->geometry().right() + 1 < time->geometry().left() - 1);
}

} // namespace

class TestLogWindows : public QObject
{
    Q_OBJECT

private slots:
    void viewerShowsLinesAndTotals_data()
    {
        QTest::addColumn<bool>("smallLogFont");
        QTest::addColumn<double>("points");
        QTest::newRow("9.75-point lines") << false << 9.75;
        QTest::newRow("8.25-point lines on a narrow display") << true << 8.25;
    }
    void viewerShowsLinesAndTotals()
    {
        QFETCH(bool, smallLogFont);
        QFETCH(double, points);
        Run run;
        run.session.run().SmallLogFont = smallLogFont;
        const QByteArray calls = record("one", "0:00:45") + record("two", "0:00:30") +
                                 record("three", "1:59:50") + record("marked", "1:00:00", 'X');
        writeFile(kCallLogFile, calls + "tail");

        CallLogViewer* viewer = run.windows.showLogViewer();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("VOXTALLY"));
        QCOMPARE(viewer->pos(), QPoint(0, 0));
        QCOMPARE(control<QLabel>(viewer, "Label7")->text(), QStringLiteral("3"));
        QCOMPARE(control<QLabel>(viewer, "Label5")->text(), QStringLiteral("2 Hrs 1 Mins"));
        QString text;
        for (int i = 0; i < 4; ++i)
            text += CallLogLine(CallRecordAt(calls, i)) + QStringLiteral("\r\n");
        auto* text1 = control<LogTextView>(viewer, "Text1");
        QCOMPARE(text1->toPlainText(), text);
        QVERIFY(text1->toPlainText().contains(QStringLiteral("1:00:00   X\r\n")));
        QCOMPARE(text1->font().pointSizeF(), points);
        QCOMPARE(control<QLabel>(viewer, "Label4")->font().pointSizeF(), 9.75);
        QCOMPARE(HelpContextId(viewer), 6);
        QCOMPARE(HelpContextId(control<QPushButton>(viewer, "CmndPrint")), 6);
        QVERIFY(run.messages.shown.isEmpty());
    }

    void viewerOfMissingLogIsEmpty()
    {
        Run run;
        CallLogViewer* viewer = run.windows.showLogViewer();
        QCOMPARE(control<LogTextView>(viewer, "Text1")->toPlainText(), QString());
        QCOMPARE(control<QLabel>(viewer, "Label7")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(viewer, "Label5")->text(), QStringLiteral("0 Hrs 0 Mins"));
        QVERIFY(test::fileExists(kCallLogFile));
    }

    void openViewerIsOnlyBroughtToTheFront()
    {
        Run run;
        writeFile(kCallLogFile, record("first"));
        CallLogViewer* viewer = run.windows.showLogViewer();
        viewer->move(200, 100);
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved since"))));
        QCOMPARE(run.windows.showLogViewer(), viewer);
        QCOMPARE(control<QLabel>(viewer, "Label7")->text(), QStringLiteral("1"));
        QCOMPARE(viewer->pos(), QPoint(200, 100));

        click(viewer, "CmndClose");
        deleteClosedWindows();
        QVERIFY(!run.windows.logViewer());
        viewer = run.windows.showLogViewer();
        QCOMPARE(control<QLabel>(viewer, "Label7")->text(), QStringLiteral("2"));
        QCOMPARE(viewer->pos(), QPoint(0, 0));
    }

    // Totals of 64-bit counters: the largest a viewer can hold comes from as many calls as a
    // list has rows, each of a hand-edited 9:99:99, which adds at most 10 hours and 40 minutes.
    void totalsShowWhole_data()
    {
        QTest::addColumn<qint64>("calls");
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("asPlaced"); // in the layout's type and box
        constexpr qint64 most = std::numeric_limits<int>::max();
        QTest::newRow("a short log") << qint64(3) << qint64(2) << qint64(1) << true;
        QTest::newRow("seven digits") << qint64(1000000) << qint64(1996491) << qint64(54) << false;
        QTest::newRow("the most a viewer can count")
            << most << 10 * most << 40 * most + 59 << false;
    }
    void totalsShowWhole()
    {
        QFETCH(qint64, calls);
        QFETCH(qint64, hours);
        QFETCH(qint64, minutes);
        QFETCH(bool, asPlaced);
        Run run;
        CallLogViewer* viewer = run.windows.showLogViewer();
        auto* count = control<ResultLabel>(viewer, "Label7");
        auto* time = control<ResultLabel>(viewer, "Label5");
        const QRect placed = time->geometry();
        const CallTotals totals{calls, hours, minutes, 0};

        count->setFigure(CallCountText(totals));
        time->setFigure(TotalTimeText(totals));

        QCOMPARE(count->text(), QString::number(calls));
        QCOMPARE(time->text(), QStringLiteral("%1 Hrs %2 Mins").arg(hours).arg(minutes));
        checkFiguresShowWhole(viewer);
        QCOMPARE(time->font().pointSizeF() == 9.75 && time->geometry() == placed, asPlaced);
    }

    void totalsOfALongLogShowWhole()
    {
        Run run;
        const QByteArray longCall = record("long", "9:99:99");
        QByteArray log;
        constexpr int calls = 100000;
        log.reserve(calls * longCall.size());
        for (int i = 0; i < calls; ++i)
            log += longCall;
        writeFile(kCallLogFile, log);

        CallLogViewer* viewer = run.windows.showLogViewer();

        QCOMPARE(control<QLabel>(viewer, "Label7")->text(), QStringLiteral("100000"));
        QCOMPARE(control<QLabel>(viewer, "Label5")->text(), TotalTimeText(TotalCallLog(log)));
        QCOMPARE(TotalCallLog(log).hours, 10 * calls);
        checkFiguresShowWhole(viewer);
    }

    void viewerLinesCannotBeTypedInto()
    {
        Run run;
        const QByteArray january = EncodeCallRecord(
            {QStringLiteral(" "), QStringLiteral("01-05-1996"), QStringLiteral("09:00 AM"),
             QStringLiteral("Jones"), QStringLiteral("555-1234"), QStringLiteral("0:01:00")});
        writeFile(kCallLogFile, record("Smith") + january);
        CallLogViewer* viewer = run.windows.showLogViewer();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        auto* text1 = control<LogTextView>(viewer, "Text1");
        auto* done = control<QPushButton>(viewer, "CmndClose");
        QCOMPARE(QApplication::focusWidget(), done);

        text1->setFocus(Qt::TabFocusReason);
        const QModelIndex current = text1->currentIndex();
        QTest::keyClicks(text1, QStringLiteral("01-05 x"));
        QCOMPARE(text1->currentIndex(), current); // no jump to the line the keys spell
        QCOMPARE(text1->toPlainText().count(QStringLiteral("\r\n")), 2);

        clickLine(text1, 1);
        QCOMPARE(QApplication::focusWidget(), done);
        QCOMPARE(text1->selectedText(), CallLogLine(DecodeCallRecord(january)) + "\r\n");
    }

    // A control byte in a damaged record shows as its control picture in its place: the
    // line is neither cut nor shifted, and a Mark stores the byte back unchanged.
    void controlBytesShowInTheirPlace()
    {
        Run run;
        const QByteArray plain = record("Sm ith  ", "0:0 :07");
        QByteArray damaged = plain;
        damaged[21] = '\n'; // the name starts at byte 19
        damaged[25] = '\t';
        damaged[26] = '\r';
        damaged[53] = '\x7f'; // the length starts at byte 50
        writeFile(kCallLogFile, damaged + record("Plain"));
        QString expected = CallLogLine(DecodeCallRecord(plain));
        expected[26] = QChar(0x240A); // the name starts at character 25
        expected[30] = QChar(0x2409);
        expected[31] = QChar(0x240D);
        expected[64] = QChar(0x2421); // the length starts at character 62

        CallLogViewer* viewer = run.windows.showLogViewer();
        auto* text1 = control<LogTextView>(viewer, "Text1");
        QCOMPARE(text1->model()->index(0, 0).data().toString(), expected);
        QCOMPARE(text1->toPlainText().split(QStringLiteral("\r\n")).size(), 3);
        click(viewer, "CmndEdit");

        CallLogEditor* editor = run.windows.logEditor();
        QListView* list = list1(editor);
        QCOMPARE(lines(list)[0], expected);
        clickLine(list, 0);
        click(editor, "CmndMark");
        QCOMPARE(lines(list)[0], expected + QStringLiteral("   X"));
        QCOMPARE(readFile(kCallLogFile), 'X' + damaged.sliced(1) + record("Plain"));
    }

    void viewerEditOpensTheEditorAndCloses()
    {
        Run run;
        writeFile(kCallLogFile, abcd());
        QPointer<CallLogViewer> viewer = run.windows.showLogViewer();
        click(viewer, "CmndEdit");
        QVERIFY(run.windows.logEditor());
        QVERIFY(run.windows.logEditor()->isVisible());
        QCOMPARE(lines(list1(run.windows.logEditor())).size(), 4);
        deleteClosedWindows();
        QVERIFY(!viewer);
    }

    void viewerPrintPrintsTheReportAndCloses()
    {
        Run run;
        writeFile(kCallLogFile, record("one", "0:00:45") + record("two", "1:59:50"));
        QPointer<CallLogViewer> viewer = run.windows.showLogViewer();
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved since", "1:00:00"))));
        click(viewer, "CmndPrint");
        deleteClosedWindows();
        QVERIFY(!viewer);
        QVERIFY(test::fileExists(QStringLiteral("PHONE.pdf")));
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Information);
        // The report prints every call, the one saved since the viewer opened too, and the
        // total time of them all, where the viewer showed 2 Hrs 0 Mins.
        const QString printed = test::pdfPages(QStringLiteral("PHONE.pdf")).join(u'\f');
        QVERIFY(printed.contains(QStringLiteral("saved since")));
        QVERIFY2(printed.contains(QStringLiteral("TOTAL TIME: 3 Hrs 0 Mins")), qPrintable(printed));
    }

    void viewerStaysOpenWhenPrintingFails()
    {
        Run run;
        PdfFileTarget broken(QStringLiteral("no/such/folder/PHONE.pdf"));
        Session session(Services{&run.messages, &run.clock, nullptr, &broken});
        test::FakeDialerWindowLink dialer(session);
        ChildWindows windows(session, dialer);
        QPointer<CallLogViewer> viewer = windows.showLogViewer();
        click(viewer, "CmndPrint");
        deleteClosedWindows();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Stop);
    }

    // Done pressed by a screen reader while Print's box is open closes the viewer after the
    // box, whether the report was saved as a PDF file or the job failed.
    void viewerDoneWhilePrintsBoxIsOpen_data()
    {
        QTest::addColumn<QString>("pdfPath");
        QTest::addColumn<int>("style");
        QTest::newRow("saved as a PDF file") << "" << int(MessageStyle::Information);
        QTest::newRow("job failed") << "no/such/folder/PHONE.pdf" << int(MessageStyle::Stop);
    }
    void viewerDoneWhilePrintsBoxIsOpen()
    {
        QFETCH(QString, pdfPath);
        QFETCH(int, style);
        Run run;
        writeFile(kCallLogFile, record("one", "0:00:45"));
        PdfFileTarget printer(pdfPath);
        Session session(Services{&run.messages, &run.clock, nullptr, &printer});
        test::FakeDialerWindowLink dialer(session);
        ChildWindows windows(session, dialer);
        QPointer<CallLogViewer> viewer = windows.showLogViewer();
        bool openWhileTheBoxWas = false;
        run.messages.whileOpen = [&] {
            QVERIFY(test::pressThroughAccessibility(control<QPushButton>(viewer, "CmndClose")));
            openWhileTheBoxWas = viewer && viewer->isVisible();
        };
        click(viewer, "CmndPrint");
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(int(run.messages.shown[0].style), style);
        QVERIFY(openWhileTheBoxWas);
        QTRY_VERIFY(!viewer);
    }

    void markAndDelete_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("laterCalls"); // after the four; a large log is copied as shown
        for (const int laterCalls : {0, 70000}) {
            const QByteArray size = laterCalls == 0 ? QByteArray() : ", a large log";
            QTest::newRow(("Mark toggles each selected line" + size).constData())
                << "CmndMark"
                << record("a", "0:04:07", 'X') + record("b") + record("c", "0:04:07", 'X') +
                       record("d")
                << QList<int>{76, 72, 76, 72} << laterCalls;
            QTest::newRow(("Delete removes the selected lines" + size).constData())
                << "CmndDelete" << record("b") + record("d") << QList<int>{72, 72} << laterCalls;
        }
    }
    void markAndDelete()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, lengths);
        QFETCH(int, laterCalls);
        Run run;
        const QByteArray later = record("later").repeated(laterCalls);
        writeFile(kCallLogFile, abcd() + later);
        CallLogEditor* editor = run.windows.showLogEditor();
        QCOMPARE(editor->pos(), QPoint(0, 0));
        QListView* list = list1(editor);
        clickLine(list, 0);
        clickLine(list, 2, Qt::ControlModifier);

        click(editor, qPrintable(button));
        QCOMPARE(readFile(kCallLogFile), file + later);
        const QStringList shown = lines(list);
        QCOMPARE(shown.size(), lengths.size() + laterCalls);
        for (int i = 0; i < lengths.size(); ++i)
            QCOMPARE(shown[i].size(), lengths[i]);
        if (button == QLatin1String("CmndMark")) {
            QVERIFY(shown[0].endsWith(QStringLiteral("   X")));
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            QCOMPARE(selected.size(), 2); // marked lines stay selected
        }
    }

    void markTwiceGivesBackTheFile()
    {
        Run run;
        QByteArray original = abcd();
        original[30] = char(0xE9); // an accented name survives the round trip
        writeFile(kCallLogFile, original);
        CallLogEditor* editor = run.windows.showLogEditor();
        QListView* list = list1(editor);
        clickLine(list, 0);
        clickLine(list, 3, Qt::ShiftModifier);
        click(editor, "CmndMark");
        QCOMPARE(readFile(kCallLogFile).count('X'), 4);
        click(editor, "CmndMark");
        QCOMPARE(readFile(kCallLogFile), original);
        for (const QString& line : lines(list))
            QCOMPARE(line.size(), 71);
    }

    // Mark and Delete wait until the user has picked a line: a selection without a current
    // line, or the focus frame that Tab gives line 0 without selecting it, picks none.
    void nothingHappensBeforeALineIsPicked_data()
    {
        QTest::addColumn<bool>("tabIntoTheList");
        QTest::newRow("a line selected, no current line") << false;
        QTest::newRow("Tab into the list, nothing selected") << true;
    }
    void nothingHappensBeforeALineIsPicked()
    {
        QFETCH(bool, tabIntoTheList);
        Run run;
        const QByteArray original = abcd() + "tail"; // a rewrite would drop the partial record
        writeFile(kCallLogFile, original);
        CallLogEditor* editor = run.windows.showLogEditor();
        QListView* list = list1(editor);
        if (tabIntoTheList) {
            QVERIFY(QTest::qWaitForWindowActive(editor));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // Done -> Mark
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // Mark -> the list
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->currentIndex().row(), 0);
            QVERIFY(!list->selectionModel()->hasSelection());
        } else {
            list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Select);
            QVERIFY(!list->currentIndex().isValid());
        }
        click(editor, "CmndMark");
        click(editor, "CmndDelete");
        QCOMPARE(readFile(kCallLogFile), original);
        QCOMPARE(lines(list).size(), 4);
        QCOMPARE(lines(list)[1].size(), 72);
    }

    // After Delete the view stays where it was: the same first visible line, and the
    // current line moved up by the lines deleted above it.
    void deleteKeepsTheViewInPlace_data()
    {
        QTest::addColumn<QList<int>>("deleted"); // the current line last
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("current");
        QTest::newRow("below the first visible line") << QList<int>{52} << 50 << 52;
        QTest::newRow("above it too") << QList<int>{10, 52} << 49 << 51;
    }
    void deleteKeepsTheViewInPlace()
    {
        QFETCH(QList<int>, deleted);
        QFETCH(int, top);
        QFETCH(int, current);
        Run run;
        QByteArray log;
        for (int i = 0; i < 100; ++i)
            log += record(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')));
        writeFile(kCallLogFile, log);
        CallLogEditor* editor = run.windows.showLogEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QListView* list = list1(editor);
        for (const int row : deleted)
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                    QItemSelectionModel::Select);
        list->scrollTo(list->model()->index(50, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(list->indexAt(QPoint(0, 0)).row(), 50);
        const QString topLine = lines(list)[50];
        const QString afterCurrent = lines(list)[deleted.last() + 1];

        click(editor, "CmndDelete");

        QCOMPARE(lines(list).size(), 100 - deleted.size());
        QCOMPARE(list->indexAt(QPoint(0, 0)).row(), top);
        QCOMPARE(lines(list)[top], topLine);
        QCOMPARE(list->currentIndex().row(), current);
        QCOMPARE(lines(list)[current], afterCurrent);
    }

    void callSavedWhileTheEditorIsOpenSurvives()
    {
        Run run;
        writeFile(kCallLogFile, abcd());
        CallLogEditor* editor = run.windows.showLogEditor();
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        QListView* list = list1(editor);
        clickLine(list, 1);
        click(editor, "CmndMark");
        QCOMPARE(readFile(kCallLogFile), record("a") + record("b", "0:04:07", 'X') + record("c") +
                                             record("d") + record("saved"));
        clickLine(list, 0);
        click(editor, "CmndDelete");
        QCOMPARE(readFile(kCallLogFile),
                 record("b", "0:04:07", 'X') + record("c") + record("d") + record("saved"));
        QCOMPARE(lines(list).size(), 3);
    }

    void deletingEveryLineLeavesAnEmptyFile()
    {
        Run run;
        writeFile(kCallLogFile, abcd());
        CallLogEditor* editor = run.windows.showLogEditor();
        QListView* list = list1(editor);
        clickLine(list, 1);
        list->selectAll();
        click(editor, "CmndDelete");
        QCOMPARE(readFile(kCallLogFile), QByteArray());
        QVERIFY(!list->currentIndex().isValid());
    }

    void failedRewriteLeavesTheListAsTheFile()
    {
        Run run;
        writeFile(kCallLogFile, abcd());
        CallLogEditor* editor = run.windows.showLogEditor();
        QVERIFY(QFile::remove(kCallLogFile));
        QVERIFY(QDir().mkdir(kCallLogFile));
        QListView* list = list1(editor);
        clickLine(list, 0);
        click(editor, "CmndMark");
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(lines(list)[0].size(), 72);
        click(editor, "CmndDelete");
        QCOMPARE(lines(list).size(), 4);
    }

    void editorCueLine()
    {
        Run run;
        CallLogEditor* editor = run.windows.showLogEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto* cue = control<QLabel>(editor, "LblCue");
        const auto moveOver = [](QWidget* widget, QPoint pos) {
            QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
        };
        moveOver(control<QPushButton>(editor, "CmndMark"), {5, 5});
        QCOMPARE(cue->text(), QStringLiteral("Click to mark selected line(s) with an X"));
        moveOver(control<QPushButton>(editor, "CmndDelete"), {5, 5});
        QCOMPARE(cue->text(), QStringLiteral("Click to delete selected line(s) "));
        moveOver(list1(editor)->viewport(), {5, 5});
        QCOMPARE(cue->text(), QStringLiteral("Use SHIFTor CTRL buttons to select multiple lines"));
        moveOver(editor, {2, 2});
        QCOMPARE(cue->text(), QString());
        QCOMPARE(HelpContextId(list1(editor)), 7);
    }

    void openEditorIsOnlyBroughtToTheFront()
    {
        Run run;
        writeFile(kCallLogFile, abcd());
        CallLogEditor* editor = run.windows.showLogEditor();
        QVERIFY(AppendCallRecord(DecodeCallRecord(record("saved"))));
        QCOMPARE(run.windows.showLogEditor(), editor);
        QCOMPARE(lines(list1(editor)).size(), 4);
    }
};

QTEST_MAIN(TestLogWindows)
#include "tst_logwindows.moc"
