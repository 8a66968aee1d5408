#include "common/systemqueries.h"

#include <QtTest>

using namespace vox;

class TestSystemQueries : public QObject
{
    Q_OBJECT

private slots:
    void memAvailable_data()
    {
        QTest::addColumn<QByteArray>("meminfo");
        QTest::addColumn<quint64>("bytes");
        QTest::newRow("kernel form") << QByteArray("MemTotal:       16318060 kB\n"
                                                   "MemFree:         1033432 kB\n"
                                                   "MemAvailable:    9876543 kB\n"
                                                   "Buffers:          456788 kB\n")
                                     << quint64(9876543) * 1024;
        QTest::newRow("last line without line end")
            << QByteArray("MemFree: 1 kB\nMemAvailable: 2048 kB") << quint64(2048 * 1024);
        QTest::newRow("old kernel without the line")
            << QByteArray("MemFree: 1033432 kB\n") << quint64(0);
        QTest::newRow("garbage figure") << QByteArray("MemAvailable: lots kB\n") << quint64(0);
        QTest::newRow("empty") << QByteArray() << quint64(0);
    }
    void memAvailable()
    {
        QFETCH(QByteArray, meminfo);
        QFETCH(quint64, bytes);
        QCOMPARE(MemAvailableBytes(meminfo), bytes);
    }

    void fpuFlag_data()
    {
        QTest::addColumn<QByteArray>("cpuinfo");
        QTest::addColumn<bool>("present");
        QTest::newRow("x86 with fpu")
            << QByteArray("processor\t: 0\nflags\t\t: fpu vme de pse tsc msr\n") << true;
        QTest::newRow("x86 without fpu")
            << QByteArray("processor\t: 0\nflags\t\t: vme de pse fpu_exception\n") << false;
        QTest::newRow("arm with vfp") << QByteArray("Features\t: half thumb vfp edsp\n") << true;
        QTest::newRow("arm64 with fp") << QByteArray("Features\t: fp asimd evtstrm\n") << true;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void fpuFlag()
    {
        QFETCH(QByteArray, cpuinfo);
        QFETCH(bool, present);
        QCOMPARE(CpuInfoHasFpu(cpuinfo), present);
    }

    void linuxAnswers()
    {
        const LinuxSystemQueries system;
        QVERIFY(system.winFlags() & WF_ENHANCED);
#if defined(__x86_64__)
        QVERIFY(system.winFlags() & WF_80x87);
#endif
        QVERIFY(system.freeSpace() > 0);
    }
};

QTEST_GUILESS_MAIN(TestSystemQueries)
#include "tst_systemqueries.moc"
