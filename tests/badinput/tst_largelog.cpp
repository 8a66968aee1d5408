// A call log of 100 MB (about 1.84 million calls; VOXTAL_LARGE_LOG_MB sets another size):
// the viewer opens with the right count and total time, and the editor opens, marks a line
// and deletes one, each step holding at most four times the file's size in memory more than
// before it. The file is made in the test's own directory, a block of records at a time.
#include "data/calllog.h"
#include "fakedialerwindowlink.h"
#include "memorymeter.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/main/childwindows.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace vox;

namespace {

constexpr qint64 kMemoryFactor = 4;

qint64 logSize()
{
    bool ok = false;
    const qint64 megabytes = qEnvironmentVariableIntValue("VOXTAL_LARGE_LOG_MB", &ok);
    return (ok && megabytes > 0 ? megabytes : 100) * 1024 * 1024;
}

QByteArray call(char mark, const QString& length)
{
    return EncodeCallRecord({QString(QLatin1Char(mark)), QStringLiteral("12-31-1996"),
                             QStringLiteral("02:35 PM"), QStringLiteral("Smith, John"),
                             QStringLiteral("555-1234"), length});
}

// Every fourth call is marked and 9:59:59 long, so counting it would show at once; the
// others last a minute each, so the total is exactly one minute a counted call.
struct LargeLog
{
    qint64 records = 0;
    qint64 counted = 0;
    QByteArray firstRecord;
};

LargeLog writeLargeLog(qint64 size)
{
    QByteArray block;
    for (int i = 0; i < 4000; ++i)
        block += i % 4 == 3 ? call('X', QStringLiteral("9:59:59"))
                            : call(' ', QStringLiteral("0:01:00"));
    LargeLog log;
    log.records = size / kCallRecordSize;
    log.firstRecord = block.first(kCallRecordSize);
    QFile file(kCallLogFile);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the large log");
    for (qint64 left = log.records; left > 0;) {
        const qint64 now = std::min<qint64>(left, 4000);
        file.write(block.constData(), now * kCallRecordSize);
        left -= now;
    }
    file.write("tail", 4);
    log.counted = log.records - log.records / 4;
    return log;
}

QByteArray firstRecordOfFile()
{
    QFile file(kCallLogFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kCallRecordSize);
}

void clickLine(QListView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

// The step's growth against the rule, and the figure in the test's output.
bool withinRule(const char* step, const test::MemoryMeter& meter, qint64 fileSize)
{
    const qint64 growth = meter.peakGrowth();
    qInfo("%s: %s above the start, %.2f times the file", step, qPrintable(megabytes(growth)),
          double(growth) / double(fileSize));
    return growth <= kMemoryFactor * fileSize;
}

} // namespace

class TestLargeLog : public QObject
{
    Q_OBJECT

private slots:
    void viewerAndEditorWithinFourTimesTheFile()
    {
        test::TempWorkDir dir;
        const qint64 size = logSize();
        const LargeLog log = writeLargeLog(size);
        const qint64 fileSize = QFile(kCallLogFile).size();

        test::RecordingMessageBoxes messages;
        test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        PdfFileTarget printer;
        Session session{Services{&messages, &clock, nullptr, &printer}};
        test::FakeDialerWindowLink dialer{session};
        ChildWindows windows{session, dialer};

        {
            test::MemoryMeter meter;
            CallLogViewer* viewer = windows.showLogViewer();
            QVERIFY(QTest::qWaitForWindowExposed(viewer));
            QVERIFY(withinRule("viewer", meter, fileSize));
            QCOMPARE(viewer->findChild<QLabel*>("Label7")->text(), QString::number(log.counted));
            QCOMPARE(viewer->findChild<QLabel*>("Label5")->text(),
                     QStringLiteral("%1 Hrs %2 Mins").arg(log.counted / 60).arg(log.counted % 60));
            viewer->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        test::MemoryMeter opening;
        CallLogEditor* editor = windows.showLogEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY(withinRule("editor", opening, fileSize));
        auto* list = editor->findChild<QListView*>("List1");
        QCOMPARE(qint64(list->model()->rowCount()), log.records);

        test::MemoryMeter marking;
        clickLine(list, 0);
        editor->findChild<QPushButton*>("CmndMark")->click();
        QVERIFY(withinRule("Mark", marking, fileSize));
        QByteArray marked = log.firstRecord;
        marked[0] = 'X';
        QCOMPARE(firstRecordOfFile(), marked);
        QCOMPARE(QFile(kCallLogFile).size(), log.records * kCallRecordSize);

        test::MemoryMeter deleting;
        editor->findChild<QPushButton*>("CmndDelete")->click(); // the marked line
        QVERIFY(withinRule("Delete", deleting, fileSize));
        QCOMPARE(qint64(list->model()->rowCount()), log.records - 1);
        QCOMPARE(QFile(kCallLogFile).size(), (log.records - 1) * kCallRecordSize);
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestLargeLog)
#include "tst_largelog.moc"
