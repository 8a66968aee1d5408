// The call summary window opened on a log of 1,000,000 calls (57 MB) of 5,000 names over
// 19 years, timed against the viewer's totals over the same file (read and totalled) and
// against `cat` of it; and the contact import's plan of 100,000 cards against the vCard
// reader alone. Each figure is the best of three runs; the ratio is printed. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_summarywindow
#include "common/clock.h"
#include "common/filechooser.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "data/calltiming.h"
#include "data/calltotals.h"
#include "data/contactimport.h"
#include "data/vcardreader.h"
#include "print/pdffiletarget.h"
#include "ui/log/callsummarywindow.h"
#include "ui/session/session.h"

#include "benchmessages.h"

#include "benchsupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace vox;

namespace {

constexpr int kCalls = 1000000;
constexpr int kCards = 100000;
constexpr int kRuns = 3;

QByteArray generatedVCards()
{
    QByteArray bytes;
    for (int i = 0; i < kCards; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller " + QByteArray::number(i) +
                 "\r\nTEL;TYPE=CELL,PREF:+1 407 555 " + QByteArray::number(1000 + i % 9000) +
                 "\r\nTEL;TYPE=HOME:+44 20 7946 " + QByteArray::number(1000 + i % 9000) +
                 "\r\nTEL;TYPE=WORK,FAX:(407) 555-0100\r\nEND:VCARD\r\n";
    return bytes;
}

class NoFiles final : public FileChooser
{
public:
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return {};
    }
};

} // namespace

class BenchSummaryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const QByteArray log = bench::GeneratedCallLog(kCalls);
        QFile file(kCallLogFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(log), log.size());
    }

    // From the click to a window painted with its tables and chart.
    void openWindow()
    {
        bench::BenchMessageBoxes messages{bench::BenchMessageBoxes::OnBox::Fail};
        SystemClock clock;
        PdfFileTarget printer;
        NoFiles files;
        Session session{Services{&messages, &clock, nullptr, &printer}};
        qint64 calls = 0;
        const double windowMs = bench::MedianMs(kRuns, [&] {
            CallSummary summary;
            SummariseCallLogFile(summary);
            CallSummaryWindow window(session, files, std::move(summary));
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.show();
            window.repaint();
            QCoreApplication::processEvents();
            calls = window.summary().calls;
        });
        CallTotals totals;
        const double viewerMs = bench::MedianMs(kRuns, [&] {
            QByteArray bytes;
            ReadCallLog(bytes);
            totals = TotalCallLog(bytes);
        });
        const double catMs = bench::MedianMs(kRuns, [] {
            QProcess cat;
            cat.setStandardOutputFile(QProcess::nullDevice());
            cat.start(QStringLiteral("cat"), {kCallLogFile});
            cat.waitForFinished();
        });
        bench::PrintRatioLine("opening the call summary on 1,000,000 calls", windowMs,
                              "reading the log and the viewer's totals", viewerMs);
        bench::PrintRatioLine("opening the call summary on 1,000,000 calls", windowMs,
                              "cat of the log", catMs);
        QCOMPARE(calls, totals.calls);
    }

    void planImport()
    {
        {
            QFile file(QStringLiteral("cards.vcf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(generatedVCards());
        }
        ContactImportPlan plan;
        const double planMs = bench::MedianMs(kRuns, [&] {
            plan = PlanContactImport(QStringLiteral("cards.vcf"), {},
                                     {QStringLiteral("US"), QString()});
        });
        const double readMs =
            bench::MedianMs(kRuns, [] { ReadVCardFile(QStringLiteral("cards.vcf")); });
        bench::PrintRatioLine("the import plan of 100,000 cards", planMs, "reading them alone",
                              readMs);
        QCOMPARE(plan.Counts.cards, kCards);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(BenchSummaryWindow)
#include "bench_summarywindow.moc"
