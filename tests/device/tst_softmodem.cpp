#include "device/modemcommands.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "portopening.h"
#include "pseudoterminal.h"
#include "softmodem.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vox;
using vox::test::SoftModem;

namespace {

// Long enough for the modem to answer anything it is going to answer.
constexpr int kSettleMs = 1000;
constexpr int kCallWaitMs = 15000;

} // namespace

// The port against a real modem: iaxmodem on a pseudo-terminal, with a peer on its line.
class TestSoftModem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_modem = std::make_unique<SoftModem>();
        VOX_REQUIRE_SOFT_MODEM(*m_modem);
    }
    void cleanupTestCase() { m_modem.reset(); }

    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        test::writePortsFile({{2, m_modem->devicePath()}});
        // Each test starts from the modem's own settings: echo on, verbose results.
        QCOMPARE(m_modem->command("ATZ\r"), ModemResult::Ok);
        m_port = std::make_unique<ModemPort>(&m_devices);
    }
    void cleanup()
    {
        m_port.reset();
        m_dir.reset();
    }

    void checkFindsTheModem()
    {
        // The modem's answer ends the check, not its time, however slow a loaded machine
        // makes the modem.
        m_port->setModemCheckTime(std::chrono::minutes(5));
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        m_port->checkModem();
        QVERIFY(checked.wait(kCallWaitMs));
        QCOMPARE(checked[0][0].value<ModemCheck>(), ModemCheck::ModemAnswered);
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::ModemAnswered);
        QCOMPARE(m_port->lastModemCheck().commPort, 2);
    }

    void dialReachesThePeerAndHangUpEndsIt()
    {
        const qsizetype before = m_modem->calls().size();
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        QCOMPARE(m_port->sendDialCommand(DialCommand("4075550199", "")), SendOutcome::Sent);
        const QString called = QStringLiteral("4075550199");
        QTRY_COMPARE_WITH_TIMEOUT(m_modem->callsTo(called, before).size(), 1, kCallWaitMs);
        // The peer accepts the call a moment after it arrives; a hang-up before the modem
        // has the acceptance never reaches the peer. A user takes far longer to lift the
        // handset.
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->callsTo(called, before).value(0).accepted, kCallWaitMs);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->callsTo(called, before).value(0).hungUp, kCallWaitMs);
        // Dialing gave only the echo, and the hang-up's OK answers the hang-up.
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 0);
        QCOMPARE(m_modem->callsTo(called, before).size(), 1);
    }

    void refusedDialCommand_data()
    {
        QTest::addColumn<QByteArray>("setUp");
        QTest::newRow("verbose with echo") << QByteArray();
        QTest::newRow("numeric results (ATV0)") << QByteArray("ATV0\r");
        QTest::newRow("no echo (ATE0)") << QByteArray("ATE0\r");
        QTest::newRow("numeric without echo") << QByteArray("ATE0V0\r");
    }
    void refusedDialCommand()
    {
        QFETCH(QByteArray, setUp);
        if (!setUp.isEmpty())
            QCOMPARE(m_modem->command(setUp), ModemResult::Ok);
        const qsizetype before = m_modem->calls().size();
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        QCOMPARE(m_port->sendDialCommand(DialCommand("(407) 555-0199", "")), SendOutcome::Sent);
        QVERIFY(replies.wait(kCallWaitMs));
        QCOMPARE(replies[0][0].value<ModemResult>(), ModemResult::Error);
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 1);
        QVERIFY(m_modem->callsTo(QStringLiteral("4075550199"), before).isEmpty()); // not dialed
    }

private:
    std::unique_ptr<SoftModem> m_modem;
    PortsFileDeviceMap m_devices;
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<ModemPort> m_port;
};

QTEST_GUILESS_MAIN(TestSoftModem)
#include "tst_softmodem.moc"
