#include "device/portsfile.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;

class TestPortsFile : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("mapped") << QByteArray("COM2=/dev/ttyACM0\n") << 2 << "/dev/ttyACM0";
        QTest::newRow("another port") << QByteArray("COM2=/dev/ttyACM0\n") << 3 << "";
        QTest::newRow("letter case and spaces")
            << QByteArray("  com3 =  /dev/ttyUSB0  \r\n") << 3 << "/dev/ttyUSB0";
        QTest::newRow("a name is under /dev") << QByteArray("COM1=ttyUSB1") << 1 << "/dev/ttyUSB1";
        QTest::newRow("later line wins")
            << QByteArray("COM2=/dev/a\nCOM2=/dev/b\n") << 2 << "/dev/b";
        QTest::newRow("ports past 4") << QByteArray("COM12=/dev/x\n") << 12 << "/dev/x";
        QTest::newRow("COM1 is not COM12") << QByteArray("COM12=/dev/x\n") << 1 << "";
        QTest::newRow("malformed lines ignored")
            << QByteArray("# COM2=/dev/comment\nCOM=/dev/a\nCOM+2=/dev/b\nCOM 2=/dev/c\n"
                          "COM2\nCOM2=\nPORT2=/dev/d\nCOM99999999999=/dev/e\nCOM2=/dev/ok\n")
            << 2 << "/dev/ok";
        QTest::newRow("an empty path does not unmap")
            << QByteArray("COM2=/dev/ok\nCOM2=\n") << 2 << "/dev/ok";
        QTest::newRow("path with spaces and equals")
            << QByteArray("COM2=/tmp/my modem=1\n") << 2 << "/tmp/my modem=1";
        QTest::newRow("saved with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF").append("COM2=/dev/ttyACM0\r\n") << 2 << "/dev/ttyACM0";
        QTest::newRow("binary garbage") << QByteArray("\0\xff=\x01\n", 5) << 2 << "";
    }
    void lines()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, port);
        QFETCH(QString, device);
        QCOMPARE(PortsFileDevice(file, port), device);
    }

    void systemNames()
    {
        test::TempWorkDir dir;
        const PortsFileDeviceMap map;
        QCOMPARE(map.deviceName(1), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(map.deviceName(2), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(map.deviceName(7), QStringLiteral("/dev/ttyS6"));
    }

    void fileReadAtEachLookup()
    {
        test::TempWorkDir dir;
        const PortsFileDeviceMap map;
        test::writeFile(kPortsFile, "COM2=/dev/ttyACM0\n");
        QCOMPARE(map.deviceName(2), QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(map.deviceName(1), QStringLiteral("/dev/ttyS0"));
        test::writeFile(kPortsFile, "COM2=/dev/ttyACM1\n");
        QCOMPARE(map.deviceName(2), QStringLiteral("/dev/ttyACM1"));
        QVERIFY(QFile::remove(kPortsFile));
        QCOMPARE(map.deviceName(2), QStringLiteral("/dev/ttyS1"));
    }

    void onlyAnOrdinaryFileIsRead()
    {
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(kPortsFile));
        QCOMPARE(PortsFileDeviceMap().deviceName(2), QStringLiteral("/dev/ttyS1"));
    }
};

QTEST_GUILESS_MAIN(TestPortsFile)
#include "tst_portsfile.moc"
