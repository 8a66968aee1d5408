// The call log file with 1,000,000 calls: the lines of the log editor, rewriting the file
// from them, and appending one more call to the big file.
#include "data/calllog.h"
#include "data/callloglines.h"
#include "data/calltiming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vox;

namespace {

constexpr int kCalls = 1000000;

QByteArray generatedLog()
{
    QByteArray bytes;
    bytes.reserve(qsizetype(kCalls) * kCallRecordSize);
    const QDateTime start(QDate(1996, 1, 1), QTime(8, 0));
    for (int i = 0; i < kCalls; ++i) {
        const QDateTime when = start.addSecs(qint64(i) * 600);
        bytes += EncodeCallRecord(
            MakeCallRecord(when, QStringLiteral("Caller %1").arg(i % 5000),
                           QStringLiteral("1-800-555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                           CallLengthText(qint16(i % 3), qint16(i % 60), qint16(i % 60))));
    }
    return bytes;
}

} // namespace

class BenchCallLogFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        m_log = generatedLog();
    }
    void init()
    {
        QFile file(kCallLogFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(m_log), m_log.size());
    }

    void fillLogEditor()
    {
        CallLogLines lines;
        QBENCHMARK
        {
            QVERIFY(FillLogEditor(lines));
        }
        QCOMPARE(lines.count(), kCalls);
    }

    void rewriteCallLog()
    {
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        QBENCHMARK
        {
            QVERIFY(RewriteCallLog(lines));
        }
        QCOMPARE(QFileInfo(kCallLogFile).size(), m_log.size());
    }

    void appendToABigLog()
    {
        const CallRecord call =
            MakeCallRecord(QDateTime(QDate(2000, 1, 1), QTime(9, 0)), QStringLiteral("Joe"),
                           QStringLiteral("555-1212"), QStringLiteral("0:00:01"));
        QBENCHMARK
        {
            QVERIFY(AppendCallRecord(call));
        }
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_log;
};

QTEST_GUILESS_MAIN(BenchCallLogFile)
#include "bench_calllogfile.moc"
