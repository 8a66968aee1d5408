// Numbers normalised for the modem, dialed by a real Hayes modem: Debian's iaxmodem on a
// pseudo-terminal, through the project's shared modempeer, whose peer records the number
// each call reaches. The modem refuses a dial string with brackets or full stops and places
// no call; every row here must reach the peer with exactly the digits a line would dial.
#include "data/modemnumber.h"
#include "device/modemcommands.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "portopening.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace vox;

namespace {

// modempeer: in the checkout's own tools where it has them, else in the project's shared
// tools beside the checkout (or beside the folder of work trees the checkout is one of).
QString modemPeerScript()
{
    for (const char* place : {"/tests/tools", "/../shared/tools", "/../../shared/tools"}) {
        const QString script = QDir::cleanPath(test::sourceDir() + QLatin1String(place) +
                                               QStringLiteral("/modempeer/modempeer"));
        if (QFile::exists(script))
            return script;
    }
    return {};
}

// One soft modem with its peer for the whole test.
class SoftModem
{
public:
    explicit SoftModem(const QString& dir)
        : m_dir(dir), m_tty(dir + QStringLiteral("/ttyIAX")),
          m_calls(dir + QStringLiteral("/calls.log"))
    {
        m_script = modemPeerScript();
        const int started = QProcess::execute(
            m_script, {QStringLiteral("start"), QStringLiteral("--tty"), m_tty,
                       QStringLiteral("--out"), m_calls, QStringLiteral("--dir"), runDir()});
        m_running = started == 0 && QFile::exists(m_tty);
    }
    ~SoftModem()
    {
        if (m_running)
            QProcess::execute(m_script,
                              {QStringLiteral("stop"), QStringLiteral("--dir"), runDir()});
    }
    SoftModem(const SoftModem&) = delete;
    SoftModem& operator=(const SoftModem&) = delete;

    bool isRunning() const { return m_running; }
    const QString& tty() const { return m_tty; }

    // The numbers called so far, in order.
    QStringList calledNumbers() const
    {
        static const QRegularExpression called(QStringLiteral(R"(NEW called=(\S*))"));
        QFile file(m_calls);
        QStringList numbers;
        if (!file.open(QIODevice::ReadOnly))
            return numbers;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const QRegularExpressionMatch match = called.match(QString::fromLatin1(line));
                match.hasMatch())
                numbers.append(match.captured(1));
        return numbers;
    }

private:
    QString runDir() const { return m_dir + QStringLiteral("/run"); }

    QString m_dir;
    QString m_tty;
    QString m_calls;
    QString m_script;
    bool m_running = false;
};

} // namespace

class TestModemDialing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (modemPeerScript().isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("iaxmodem")).isEmpty())
            QSKIP("needs the shared modempeer tool and Debian's iaxmodem (scripts/setup)");
        if (geteuid() != 0)
            QSKIP("iaxmodem runs only as root");
        m_dir = std::make_unique<test::TempWorkDir>();
        m_modem = std::make_unique<SoftModem>(m_dir->path());
        QVERIFY2(m_modem->isRunning(), "modempeer did not start");
        test::writePortsFile({{2, m_modem->tty()}});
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
        const qsizetype callsBefore = m_modem->calledNumbers().size();
        const QString dialed = NormaliseForModem(number, {region, {}}).text;
        QCOMPARE(m_port->SendModemCommand(DialCommand(dialed, prefix)), SendOutcome::Sent);
        // Looked for among the calls since, not as the last one: the peer's port may get a
        // stray call of another soft modem on this machine.
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->calledNumbers().mid(callsBefore).contains(called), 10000);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QTest::qWait(300); // the modem's "OK" before the next call
    }

private:
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<SoftModem> m_modem;
    PortsFileDeviceMap m_devices;
    std::unique_ptr<ModemPort> m_port;
};

QTEST_GUILESS_MAIN(TestModemDialing)
#include "tst_modemdialing.moc"
