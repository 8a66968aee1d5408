#include "common/controlprops.h"
#include "data/calllog.h"
#include "data/calllogcsv.h"
#include "ui/help/helpcontexts.h"
#include "ui/log/calllogexport.h"
#include "ui/session/exportfile.h"

#include "widgettestsupport.h"

#include <QAccessible>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

// Longer than a progress dialog waits before it shows itself.
constexpr int kShowAfterMoreThan = 700;

QByteArray callLog(int records)
{
    QByteArray bytes;
    for (int i = 0; i < records; ++i)
        bytes += EncodeCallRecord({i % 7 == 0 ? QStringLiteral("X") : QStringLiteral(" "),
                                   QStringLiteral("12-31-1996"), QStringLiteral("02:35 PM"),
                                   QStringLiteral("Caller, %1").arg(i % 5000),
                                   QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("0:04:07")});
    return bytes;
}

// The real export, held at its first progress report until `open` is set or it is
// cancelled: a fast machine exports a large log before any dialog would show.
struct HeldExport
{
    std::atomic_bool open{true};

    ExportResult operator()(const QString& path, const ExportProgress& progress)
    {
        return ExportCallLog(path, [&](qsizetype done, qsizetype total) {
            while (!open) {
                if (!progress(done, total))
                    return false;
                QThread::msleep(5);
            }
            return progress(done, total);
        });
    }
};

struct Run
{
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::ScriptedFileChooser files;
    QWidget window;
    HeldExport held;
    CallLogExport exporter{messages, files, &window,
                           [this](const QString& path, const ExportProgress& progress) {
                               return held(path, progress);
                           }};
    const QString csv = QDir::current().filePath(QStringLiteral("calls.csv"));

    Run() { window.show(); }
};

} // namespace

class TestCallLogExport : public QObject
{
    Q_OBJECT

private slots:
    // The file is the log's CSV; the export says where it went and is over.
    void exportsTheLog()
    {
        Run run;
        const QByteArray log = callLog(20) + "partial";
        writeFile(kCallLogFile, log);
        run.files.answers << run.csv;
        QSignalSpy exported(&run.exporter, &CallLogExport::exported);
        QSignalSpy running(&run.exporter, &CallLogExport::runningChanged);
        run.exporter.chooseAndExport();
        QCOMPARE(run.files.asked.size(), 1);
        QVERIFY(run.files.asked[0].save);
        QVERIFY(run.files.asked[0].suggested.endsWith(QStringLiteral(".csv")));
        QVERIFY(run.exporter.isRunning());
        QVERIFY(QTest::qWaitFor([&] { return !run.exporter.isRunning(); }));
        QCOMPARE(exported.size(), 1);
        QCOMPARE(exported[0][0].toString(), run.csv);
        QCOMPARE(running.size(), 2);
        QCOMPARE(readFile(run.csv), *CallLogCsv(log));
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(readFile(kCallLogFile), log);
    }

    // A large log exports behind a progress dialog that names the export; its Cancel
    // leaves no file, and asking again meanwhile asks nothing.
    void cancelLeavesNothing()
    {
        Run run;
        run.held.open = false;
        writeFile(kCallLogFile, callLog(2000));
        QSignalSpy exported(&run.exporter, &CallLogExport::exported);
        run.exporter.exportTo(run.csv);
        QPointer<QProgressDialog> progress = run.exporter.progressDialog();
        QVERIFY(progress);
        QCOMPARE(progress->windowModality(), Qt::WindowModal);
        QCOMPARE(progress->windowTitle(), kExportCallLogTitle);
        QCOMPARE(progress->labelText(), QStringLiteral("Exporting the call log to calls.csv..."));
        QCOMPARE(HelpContextId(progress), kHelpCallLogExport);
        run.exporter.chooseAndExport();
        QVERIFY(run.files.asked.isEmpty());

        QVERIFY(QTest::qWaitFor([&] { return progress->isVisible(); }));
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(progress);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QStringList read;
        for (int i = 0; i < dialog->childCount(); ++i)
            read << dialog->child(i)->text(QAccessible::Name);
        QVERIFY2(read.contains(progress->labelText()), qPrintable(read.join(u'|')));
        progress->findChild<QPushButton*>()->click();
        QVERIFY(QTest::qWaitFor([&] { return !run.exporter.isRunning(); }, 60000));
        QVERIFY(!test::fileExists(run.csv));
        QCOMPARE(exported.size(), 0);
        QVERIFY(run.messages.shown.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !progress; }));
    }

    // An export that fails at once says why in a box, and nothing of the export stays up
    // while the box waits: a progress dialog that came up over the box would block it.
    void failureBoxIsNotCoveredByTheProgress()
    {
        Run run;
        writeFile(kCallLogFile, callLog(3));
        const QString unwritable = QDir::current().filePath(QStringLiteral("none/calls.csv"));
        QPointer<QProgressDialog> progress;
        bool progressShown = false;
        run.messages.whileOpen = [&] {
            QTest::qWait(kShowAfterMoreThan);
            progressShown = progress && progress->isVisible();
        };
        run.exporter.exportTo(unwritable);
        progress = run.exporter.progressDialog();
        QVERIFY(progress);
        QVERIFY(QTest::qWaitFor([&] { return !run.exporter.isRunning(); }));
        QCOMPARE(run.messages.shown.size(), 1);
        QVERIFY2(run.messages.shown[0].text.contains(QStringLiteral("calls.csv")),
                 qPrintable(run.messages.shown[0].text));
        QVERIFY(!progressShown);
        QVERIFY(QTest::qWaitFor([&] { return !progress; }));
    }

    // The log itself, under any casing, is not written over.
    void refusesTheLog()
    {
        Run run;
        const QByteArray log = callLog(3);
        writeFile(kCallLogFile, log);
        run.files.answers << QDir::current().filePath(QStringLiteral("phone.log"));
        run.exporter.chooseAndExport();
        QCOMPARE(run.files.asked.size(), 2); // asked again, then cancelled
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].title, kExportCallLogTitle);
        QVERIFY(!run.exporter.isRunning());
        QCOMPARE(readFile(kCallLogFile), log);
    }
};

QTEST_MAIN(TestCallLogExport)
#include "tst_calllogexport.moc"
