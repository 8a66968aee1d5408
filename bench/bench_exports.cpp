// The call log of 1,000,000 calls exported as CSV, and its totals by person and month, each
// timed against a reference in the same run: the export against `cp` of the same log (the
// least any program that writes a file of that size needs), the totals against the
// viewer's TotalCallLog over the same bytes. Also a vCard file of 100,000 cards read
// against `cp` of it. Each figure is the best of three runs; the ratio is printed.
#include "data/calllog.h"
#include "data/calllogcsv.h"
#include "data/callsummary.h"
#include "data/calltiming.h"
#include "data/calltotals.h"
#include "data/vcardreader.h"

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
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Caller;" + QByteArray::number(i) +
                 ";;;\r\nFN:Caller " + QByteArray::number(i) + "\r\nTEL;TYPE=CELL,PREF:+1 555 " +
                 QByteArray::number(1000000 + i) + "\r\nTEL;TYPE=HOME:+1 555 " +
                 QByteArray::number(2000000 + i) + "\r\nEMAIL;TYPE=INTERNET:caller" +
                 QByteArray::number(i) + "@example.org\r\nEND:VCARD\r\n";
    return bytes;
}

void copyWithCp(const QString& from, const QString& to)
{
    if (QProcess::execute(QStringLiteral("cp"), {from, to}) != 0)
        qFatal("cp failed");
}

} // namespace

class BenchExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        m_log = bench::GeneratedCallLog(kCalls);
        QFile file(kCallLogFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(m_log), m_log.size());
    }

    void exportCallLog()
    {
        qsizetype updates = 0;
        const double exportMs = bench::MedianMs(kRuns, [&updates] {
            const ExportResult result =
                ExportCallLog(QStringLiteral("calls.csv"), [&updates](qsizetype, qsizetype) {
                    ++updates;
                    return true;
                });
            if (!result.ok())
                qFatal("export failed");
        });
        const double cpMs =
            bench::MedianMs(kRuns, [] { copyWithCp(kCallLogFile, QStringLiteral("copy.log")); });
        bench::PrintRatioLine("CSV export of 1,000,000 calls", exportMs, "cp of the log", cpMs);
        QVERIFY(updates > 0);
    }

    void summary()
    {
        CallSummary summary;
        const double summaryMs = bench::MedianMs(kRuns, [&] { summary = SummariseCallLog(m_log); });
        CallTotals totals;
        const double viewerMs = bench::MedianMs(kRuns, [&] { totals = TotalCallLog(m_log); });
        bench::PrintRatioLine("totals by name and month of 1,000,000 calls", summaryMs,
                              "the viewer's totals", viewerMs);
        QCOMPARE(summary.calls, totals.calls);
        QCOMPARE(summary.seconds, TotalSeconds(totals));
    }

    void readVCards()
    {
        {
            QFile file(QStringLiteral("cards.vcf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(generatedVCards());
        }
        VCardFile read;
        const double readMs =
            bench::MedianMs(kRuns, [&read] { read = ReadVCardFile(QStringLiteral("cards.vcf")); });
        const double cpMs = bench::MedianMs(
            kRuns, [] { copyWithCp(QStringLiteral("cards.vcf"), QStringLiteral("copy.vcf")); });
        bench::PrintRatioLine("reading 100,000 vCards", readMs, "cp of the file", cpMs);
        QCOMPARE(read.contacts.size(), kCards);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_log;
};

QTEST_GUILESS_MAIN(BenchExports)
#include "bench_exports.moc"
