// Numbers normalised for the modem, dialed by a real Hayes modem: Debian's iaxmodem on a
// pseudo-terminal (the soft modem of the test support), whose peer records the number each
// call reaches. The modem refuses a dial string with brackets or full stops and places no
// call; every row here must reach the peer with exactly the digits a line would dial.
#include "data/modemnumber.h"
#include "device/modemcommands.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "portopening.h"
#include "pseudoterminal.h"
#include "softmodem.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using namespace vox;
using vox::test::SoftModem;

namespace {

constexpr int kCallWaitMs = 15000;

} // namespace

class TestModemDialing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        m_modem = std::make_unique<SoftModem>();
        VOX_REQUIRE_SOFT_MODEM(*m_modem);
        test::writePortsFile({{2, m_modem->devicePath()}});
        m_port = std::make_unique<ModemPort>(&m_devices);
        VOX_VERIFY_OPENS(*m_port, 2);
    }
    void cleanupTestCase()
    {
        m_port.reset();
        m_modem.reset();
        m_dir.reset();
    }

    void dialedNumberReachesTheLine_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("called");
        QTest::newRow("listed with brackets") << "US"
                                              << ""
                                              << "(407) 555-0199"
                                              << "4075550199";
        QTest::newRow("full stops") << "US"
                                    << ""
                                    << "1.800.555.0142"
                                    << "18005550142";
        QTest::newRow("own country code") << "US"
                                          << ""
                                          << "+1 800 555 0142"
                                          << "18005550142";
        QTest::newRow("abroad from the US") << "US"
                                            << ""
                                            << "+44 20 7946 0958"
                                            << "011442079460958";
        QTest::newRow("abroad from Germany") << "DE"
                                             << ""
                                             << "+44 20 7946 0958"
                                             << "00442079460958";
        QTest::newRow("prefix before the normalised number") << "US"
                                                             << "9"
                                                             << "(407) 555-0199"
                                                             << "94075550199";
        QTest::newRow("no prefix for a local number") << "US"
                                                      << "9"
                                                      << "555 0199"
                                                      << "5550199";
        QTest::newRow("star code") << "US"
                                   << ""
                                   << "*67 (407) 555-0199"
                                   << "*674075550199";
    }
    void dialedNumberReachesTheLine()
    {
        QFETCH(QString, region);
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(QString, called);
        const qsizetype callsBefore = m_modem->calls().size();
        const QString dialed = NormaliseForModem(number, {region, {}}).text;
        QCOMPARE(m_port->SendModemCommand(DialCommand(dialed, prefix)), SendOutcome::Sent);
        QTRY_VERIFY_WITH_TIMEOUT(!m_modem->callsTo(called, callsBefore).isEmpty(), kCallWaitMs);
        // Hung up once the modem has the peer's acceptance (a hang-up before it never reaches
        // the peer), and on hook again before the next row dials.
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->callsTo(called, callsBefore).value(0).accepted,
                                 kCallWaitMs);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->callsTo(called, callsBefore).value(0).hungUp,
                                 kCallWaitMs);
    }

private:
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<SoftModem> m_modem;
    PortsFileDeviceMap m_devices;
    std::unique_ptr<ModemPort> m_port;
};

QTEST_GUILESS_MAIN(TestModemDialing)
#include "tst_modemdialing.moc"
