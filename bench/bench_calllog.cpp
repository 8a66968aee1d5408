// Opening the log windows, computing the totals and one Mark on a call log of a million
// records (57 MB), generated in a temporary working directory. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_calllog
#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "data/calltotals.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/session/session.h"

#include "benchmessages.h"
#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vox;

namespace {

constexpr int kRecords = 1'000'000;

// The peak resident memory of the process since the last reset, in megabytes.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace

class BenchCallLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        {
            const QByteArray log = bench::GeneratedCallLog(kRecords);
            QFile file(kCallLogFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(log), log.size());
        }
        m_fileMegabytes = QFileInfo(kCallLogFile).size() / 1e6;
        resetPeak(); // making the log does not count
        qInfo("PHONE.LOG: %d records, %.1f MB; the process holds %.0f MB before the windows",
              kRecords, m_fileMegabytes, peakMegabytes());
    }

    void totals()
    {
        QByteArray log;
        QVERIFY(ReadCallLog(log));
        CallTotals totals;
        QBENCHMARK
        {
            totals = TotalCallLog(log);
        }
        QVERIFY(totals.calls > 0);
    }

    void openViewer()
    {
        QBENCHMARK
        {
            CallLogViewer viewer(m_session, {});
            viewer.show();
            QCoreApplication::processEvents(); // the first paint
        }
    }

    void openEditor()
    {
        QBENCHMARK
        {
            CallLogEditor editor(m_session);
            editor.show();
            QCoreApplication::processEvents();
        }
    }

    void markOneLine()
    {
        CallLogEditor editor(m_session);
        editor.show();
        QCoreApplication::processEvents();
        auto* list = editor.findChild<QListView*>(QStringLiteral("List1"));
        auto* mark = editor.findChild<QPushButton*>(QStringLiteral("CmndMark"));
        list->selectionModel()->setCurrentIndex(list->model()->index(kRecords / 2, 0),
                                                QItemSelectionModel::ClearAndSelect);
        QBENCHMARK
        {
            mark->click();
            QCoreApplication::processEvents();
        }
        QCOMPARE(QFileInfo(kCallLogFile).size(), qint64(kRecords) * kCallRecordSize);
    }

    void markEveryLine()
    {
        CallLogEditor editor(m_session);
        editor.show();
        QCoreApplication::processEvents();
        auto* list = editor.findChild<QListView*>(QStringLiteral("List1"));
        auto* mark = editor.findChild<QPushButton*>(QStringLiteral("CmndMark"));
        list->setCurrentIndex(list->model()->index(0, 0));
        list->selectAll();
        QBENCHMARK
        {
            mark->click();
            QCoreApplication::processEvents();
        }
    }

    void deleteOneLine()
    {
        CallLogEditor editor(m_session);
        editor.show();
        QCoreApplication::processEvents();
        auto* list = editor.findChild<QListView*>(QStringLiteral("List1"));
        auto* remove = editor.findChild<QPushButton*>(QStringLiteral("CmndDelete"));
        QBENCHMARK
        {
            list->selectionModel()->setCurrentIndex(list->model()->index(kRecords / 2, 0),
                                                    QItemSelectionModel::ClearAndSelect);
            remove->click();
            QCoreApplication::processEvents();
        }
    }

    void cleanupTestCase()
    {
        qInfo("peak memory of the process: %.0f MB, %.1f times the file", peakMegabytes(),
              peakMegabytes() / m_fileMegabytes);
    }

private:
    QTemporaryDir m_dir;
    double m_fileMegabytes = 0;
    bench::BenchMessageBoxes m_messages{bench::BenchMessageBoxes::OnBox::Warn};
    SystemClock m_clock;
    PdfFileTarget m_printer;
    Session m_session{Services{&m_messages, &m_clock, nullptr, &m_printer}};
};

QTEST_MAIN(BenchCallLog)
#include "bench_calllog.moc"
