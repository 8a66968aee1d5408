#include "device/modemport.h"

#include "device/modemcommands.h"
#include "device/portsfile.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vox;
using vox::test::PseudoTerminal;
using vox::test::writePortsFile;

class TestModemPort : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        m_com2 = std::make_unique<PseudoTerminal>();
        writePortsFile({{2, m_com2->devicePath()}});
        m_port = std::make_unique<ModemPort>(&m_devices);
    }
    void cleanup()
    {
        m_port.reset();
        m_com2.reset();
        m_dir.reset();
    }

    void dialAndHangUpBytes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("dialed");
        QTest::newRow("long number with prefix 9")
            << "9"
            << "1-800-555-1212" << QByteArray("ATDT9-1-800-555-1212\r");
        QTest::newRow("local number without the prefix")
            << "9"
            << "555-1212" << QByteArray("ATDT555-1212\r");
        QTest::newRow("no prefix, no dash")
            << ""
            << "1-800-555-1212" << QByteArray("ATDT1-800-555-1212\r");
    }
    void dialAndHangUpBytes()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(QByteArray, dialed);
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QCOMPARE(m_port->SendModemCommand(DialCommand(number, prefix)), SendOutcome::Sent);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        const QByteArray expected = dialed + "ATH\r";
        QCOMPARE(m_com2->read(expected.size()), expected);
    }

    void lineSettings()
    {
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        const termios tio = m_com2->settings();
        QCOMPARE(cfgetospeed(&tio), speed_t(B2400));
        QCOMPARE(cfgetispeed(&tio), speed_t(B2400));
        QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
        QVERIFY(!(tio.c_cflag & PARENB));
        QVERIFY(!(tio.c_cflag & CSTOPB));
        QVERIFY(!(tio.c_cflag & CRTSCTS));
        QVERIFY(tio.c_iflag & IXON);
        QVERIFY(tio.c_iflag & IXOFF);
        QVERIFY(!(tio.c_iflag & IXANY)); // only XON resumes output
        QCOMPARE(int(tio.c_cc[VSTART]), 17);
        QCOMPARE(int(tio.c_cc[VSTOP]), 19);
        QVERIFY(!(tio.c_oflag & OPOST)); // the carriage return goes out as it is
    }

    void nothingSentWithoutPort()
    {
        QCOMPARE(m_port->CommId(), qint16(-1));
        QCOMPARE(m_port->OpenPortNumber(), qint16(-1));
        QCOMPARE(m_port->SendModemCommand(DialCommand("555-1212", "")), SendOutcome::NoPort);
        // Nor is it held back for a port opened later.
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(m_com2->read(4), QByteArray("ATH\r"));
    }

    void reopeningTheOpenPortDoesNothing()
    {
        const PortOpening first = m_port->OpenCommPort(2);
        QCOMPARE(first.outcome, PortOpening::Opened);
        QCOMPARE(first.device, m_com2->devicePath());
        const qint16 id = m_port->CommId();
        QVERIFY(id >= 0);
        QCOMPARE(m_port->OpenPortNumber(), qint16(2));
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::AlreadyOpen);
        QCOMPARE(m_port->CommId(), id);
    }

    void switchingPortsClosesTheOpenOne()
    {
        PseudoTerminal com3;
        writePortsFile({{2, m_com2->devicePath()}, {3, com3.devicePath()}});
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QCOMPARE(m_port->OpenCommPort(3).outcome, PortOpening::Opened);
        QCOMPARE(m_port->OpenPortNumber(), qint16(3));
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(com3.read(4), QByteArray("ATH\r"));
        QVERIFY(!m_com2->heldOpen());
    }

    void failedOpeningLeavesNoPort_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("missing device") << "/nonexistent/ttyACM9";
        QTest::newRow("not a terminal") << "plain-file";
    }
    void failedOpeningLeavesNoPort()
    {
        QFETCH(QString, device);
        test::writeFile(QStringLiteral("plain-file"), "x");
        writePortsFile({{2, m_com2->devicePath()}, {1, device}});
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);

        const PortOpening failed = m_port->OpenCommPort(1);
        QCOMPARE(failed.outcome, PortOpening::Failed);
        QVERIFY(failed.device.endsWith(device));
        QVERIFY(!failed.reason.isEmpty());
        QVERIFY(!m_port->isOpen());
        QCOMPARE(m_port->CommId(), qint16(-1));
        QCOMPARE(m_port->OpenPortNumber(), qint16(-1));
        QVERIFY(!m_com2->heldOpen());
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::NoPort);
        // The port that failed can be tried again, and the one given up opened again.
        QCOMPARE(m_port->OpenCommPort(1).outcome, PortOpening::Failed);
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
    }

    void portNumbersPastFour()
    {
        QCOMPARE(m_port->OpenCommPort(7).device, QStringLiteral("/dev/ttyS6"));
        writePortsFile({{7, m_com2->devicePath()}});
        QCOMPARE(m_port->OpenCommPort(7).outcome, PortOpening::Opened);
        QCOMPARE(m_port->OpenPortNumber(), qint16(7));
    }

    void withoutDeviceMapNothingOpens()
    {
        ModemPort port(nullptr);
        const PortOpening opening = port.OpenCommPort(2);
        QCOMPARE(opening.outcome, PortOpening::Failed);
        QVERIFY(!opening.reason.isEmpty());
    }

    void closingWritesPendingBytes()
    {
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QVERIFY(m_com2->heldOpen());
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        m_port->CloseCommPort();
        QVERIFY(!m_com2->heldOpen());
        QVERIFY(!m_port->isOpen());
        QCOMPARE(m_port->CommId(), qint16(-1));
        QCOMPARE(m_com2->read(4), QByteArray("ATH\r"));
        m_port->CloseCommPort(); // closing a closed port is harmless
    }

    void lostDeviceIsClosedOnce()
    {
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QSignalSpy lost(m_port.get(), &ModemPort::deviceLost);
        const QString path = m_com2->devicePath();
        m_com2->hangUp();
        QVERIFY(lost.wait(5000));
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost[0][0].toInt(), 2);
        QCOMPARE(lost[0][1].toString(), path);
        QVERIFY(!m_port->isOpen());
        QCOMPARE(m_port->OpenPortNumber(), qint16(-1));

        // A port left open would report the loss again at every turn of the event loop.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::NoPort);

        // Plugged in again (as a new device): the same port opens.
        PseudoTerminal replugged;
        writePortsFile({{2, replugged.devicePath()}});
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(replugged.read(4), QByteArray("ATH\r"));
    }

    void deviceLostWhileSending()
    {
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::Opened);
        QSignalSpy lost(m_port.get(), &ModemPort::deviceLost);
        m_com2->hangUp();
        QCOMPARE(m_port->SendModemCommand(DialCommand("555-1212", "")), SendOutcome::DeviceLost);
        QCOMPARE(lost.size(), 1);
        QVERIFY(!m_port->isOpen());
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 1);
    }

private:
    PortsFileDeviceMap m_devices;
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<PseudoTerminal> m_com2;
    std::unique_ptr<ModemPort> m_port;
};

QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modemport.moc"
