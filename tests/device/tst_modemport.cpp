#include "device/modemport.h"

#include "device/modemcommands.h"
#include "device/portsfile.h"
#include "memorymeter.h"
#include "portopening.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace vox;
using vox::test::PseudoTerminal;
using vox::test::writePortsFile;

namespace {

// Long enough for a pseudo-terminal to pass on whatever was written: an answer that has not
// come by then is not coming.
constexpr int kSettleMs = 300;

const QByteArray kDial = DialCommand("4075550199", "");

// Takes pseudo-terminals as another program would, as fast as it can, until stopped; counts
// those it was given while a lock file of this process still named them. Each is taken
// before the one held is given back, so that it runs through the lowest free numbers, which
// are those the system hands out next.
class PseudoTerminalTaker
{
public:
    // `lockDirectory`: where QSerialPort keeps its lock files.
    explicit PseudoTerminalTaker(const QString& lockDirectory)
        : m_prefix(QFile::encodeName(lockDirectory) + "/LCK..pts_"),
          m_pid(QByteArray::number(QCoreApplication::applicationPid())), m_thread([this] { run(); })
    {
    }
    ~PseudoTerminalTaker() { stop(); }
    PseudoTerminalTaker(const PseudoTerminalTaker&) = delete;
    PseudoTerminalTaker& operator=(const PseudoTerminalTaker&) = delete;

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int taken() const { return m_taken; }
    // "pts_3" and the like, one for each pseudo-terminal given while locked.
    const QByteArrayList& locked() const { return m_locked; }

private:
    void run()
    {
        int held = -1;
        while (!m_stop) {
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            unsigned number = 0;
            if (master < 0 || ::ioctl(master, TIOCGPTN, &number) != 0)
                break;
            ++m_taken;
            if (lockedByThisProcess(number))
                m_locked.append("pts_" + QByteArray::number(number));
            if (held >= 0)
                ::close(held);
            held = master;
        }
        if (held >= 0)
            ::close(held);
    }
    bool lockedByThisProcess(unsigned number) const
    {
        const QByteArray path = m_prefix + QByteArray::number(number);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char text[32] = {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        // A lock file starts with the pid of its holder and a line feed.
        return n > 0 && QByteArray(text, n).startsWith(m_pid + '\n');
    }

    const QByteArray m_prefix;
    const QByteArray m_pid;
    std::atomic<bool> m_stop{false};
    int m_taken = 0;
    QByteArrayList m_locked;
    std::thread m_thread; // last: starts once the rest is set up
};

} // namespace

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
        VOX_VERIFY_OPENS(*m_port, 2);
        QCOMPARE(m_port->SendModemCommand(DialCommand(number, prefix)), SendOutcome::Sent);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        const QByteArray expected = dialed + "ATH\r";
        QCOMPARE(m_com2->read(expected.size()), expected);
    }

    void lineSettings()
    {
        VOX_VERIFY_OPENS(*m_port, 2);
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
        VOX_VERIFY_OPENS(*m_port, 2);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(m_com2->read(4), QByteArray("ATH\r"));
    }

    void reopeningTheOpenPortDoesNothingOnItsOwnDevice()
    {
        const PortOpening first = m_port->OpenCommPort(2);
        QVERIFY2(first.outcome == PortOpening::Opened, qPrintable(first.reason));
        QCOMPARE(first.device, m_com2->devicePath());
        const qint16 id = m_port->CommId();
        QVERIFY(id >= 0);
        QCOMPARE(m_port->OpenPortNumber(), qint16(2));
        QCOMPARE(m_port->OpenCommPort(2).outcome, PortOpening::AlreadyOpen);
        QCOMPARE(m_port->CommId(), id);

        // "voxtal.ports" edited to point the open port at the modem: Select opens that.
        PseudoTerminal modem;
        writePortsFile({{2, modem.devicePath()}});
        VOX_VERIFY_OPENS(*m_port, 2);
        QCOMPARE(m_port->deviceName(), modem.devicePath());
        QVERIFY(!m_com2->heldOpen());
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(modem.read(4), QByteArray("ATH\r"));
    }

    void switchingPortsClosesTheOpenOne()
    {
        PseudoTerminal com3;
        writePortsFile({{2, m_com2->devicePath()}, {3, com3.devicePath()}});
        VOX_VERIFY_OPENS(*m_port, 2);
        VOX_VERIFY_OPENS(*m_port, 3);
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
        VOX_VERIFY_OPENS(*m_port, 2);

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
        VOX_VERIFY_OPENS(*m_port, 2);
    }

    void portNumbersPastFour()
    {
        QCOMPARE(m_port->OpenCommPort(7).device, QStringLiteral("/dev/ttyS6"));
        writePortsFile({{7, m_com2->devicePath()}});
        VOX_VERIFY_OPENS(*m_port, 7);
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
        VOX_VERIFY_OPENS(*m_port, 2);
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
        VOX_VERIFY_OPENS(*m_port, 2);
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
        VOX_VERIFY_OPENS(*m_port, 2);
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(replugged.read(4), QByteArray("ATH\r"));
    }

    void deviceLostWhileSending()
    {
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy lost(m_port.get(), &ModemPort::deviceLost);
        m_com2->hangUp();
        QCOMPARE(m_port->SendModemCommand(DialCommand("555-1212", "")), SendOutcome::DeviceLost);
        QCOMPARE(lost.size(), 1);
        QVERIFY(!m_port->isOpen());
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 1);
    }

    // QSerialPort keeps a lock file for each open port, named after the device, and refuses
    // a device whose lock a running program holds. Here the test holds it (QSerialPort takes
    // the test's own lock for another program's): as another program does while it lets go
    // of the port, or for good. COM2 is a link to the device, as a stable name under
    // /dev/serial/by-id is: the lock is the device's own, the one a program that opened the
    // device by that name holds.
    void lockedDevice_data()
    {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("lock let go of while the port is being opened") << true;
        QTest::newRow("lock held on") << false;
    }
    void lockedDevice()
    {
        QFETCH(bool, letGo);
        VOX_VERIFY_OPENS(*m_port, 2);
        const QString device = QFileInfo(m_com2->devicePath()).canonicalFilePath();
        QVERIFY(device.startsWith(QStringLiteral("/dev/pts/")));
        const QString lockPath = test::LockFileOf(device);
        QVERIFY(!lockPath.isEmpty());
        m_port->CloseCommPort();
        QVERIFY(!QFileInfo::exists(lockPath));

        QLockFile lock(lockPath);
        QVERIFY(lock.tryLock());
        if (!letGo) {
            m_port->setPortReleaseTime(std::chrono::milliseconds(50));
            const PortOpening refused = m_port->OpenCommPort(2);
            QCOMPARE(refused.outcome, PortOpening::Failed);
            QVERIFY(!refused.reason.isEmpty());
            QVERIFY(!m_port->isOpen());
            QVERIFY(lock.isLocked() && QFileInfo::exists(lockPath)); // another's lock is kept
            lock.unlock();
            VOX_VERIFY_OPENS(*m_port, 2);
            return;
        }
        // Let go of as soon as the port has found it (QSerialPort reads a lock it finds to
        // see whether its holder still runs); after a few seconds at the latest.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(lockPath).constData(), IN_OPEN) >= 0);
        std::thread owner([&lock, watch] {
            pollfd found{watch, POLLIN, 0};
            ::poll(&found, 1, 5000);
            lock.unlock();
        });
        m_port->setPortReleaseTime(std::chrono::seconds(30));
        const PortOpening opening = m_port->OpenCommPort(2);
        owner.join();
        QVERIFY2(opening.outcome == PortOpening::Opened, qPrintable(opening.reason));
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        QCOMPARE(m_com2->read(4), QByteArray("ATH\r"));
    }

    // The system gives a pseudo-terminal's number to the next program that asks for one as
    // soon as the device is closed. Losing device after device, the port must never leave
    // its lock on a number another program has been given, which that program could then
    // not open.
    void noLockOutlivesTheDevice()
    {
        VOX_VERIFY_OPENS(*m_port, 2);
        const QString lockPath = test::LockFileOf(m_com2->devicePath());
        QVERIFY(lockPath.startsWith(u'/'));
        m_port->CloseCommPort();

        PseudoTerminalTaker other(QFileInfo(lockPath).path());
        QSignalSpy lost(m_port.get(), &ModemPort::deviceLost);
        for (int i = 0; i < 100; ++i) {
            PseudoTerminal device(PseudoTerminal::DeviceName::System);
            writePortsFile({{2, device.devicePath()}});
            VOX_VERIFY_OPENS(*m_port, 2);
            device.hangUp();
            QVERIFY(lost.wait(5000));
        }
        other.stop();
        QVERIFY(other.taken() > 0);
        QVERIFY2(other.locked().isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 pseudo-terminals came still locked, first %3")
                                .arg(other.locked().size())
                                .arg(other.taken())
                                .arg(QString::fromLatin1(other.locked().value(0)))));
    }

    // The test is the modem: it answers the dial command in pieces, with pauses between them
    // so that the port reads each piece on its own.
    void dialReplies_data()
    {
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<int>("result"); // a ModemResult, or -1 for none
        const auto row = [](const char* name, QByteArrayList pieces, int result) {
            QTest::newRow(name) << pieces << result;
        };
        const int none = -1;
        row("echo and ERROR, CR LF", {kDial + "\r\nERROR\r\n"}, int(ModemResult::Error));
        row("echo alone: nothing yet", {kDial}, none);
        row("echo split from the result", {kDial, "\r\nBUSY\r\n"}, int(ModemResult::Busy));
        row("result split inside a word", {"\r\nNO DI", "ALTO", "NE\r\n"},
            int(ModemResult::NoDialTone));
        row("line end split from CR LF", {"\r\nNO ANSWER\r", "\n"}, int(ModemResult::NoAnswer));
        row("no echo, line feeds", {"NO CARRIER\n"}, int(ModemResult::NoCarrier));
        row("lower case", {"\r\nblacklisted\r\n"}, int(ModemResult::Blacklisted));
        row("numeric 6 after the echo", {kDial, "6\r"}, int(ModemResult::NoDialTone));
        row("numeric 4 without echo", {"4\r"}, int(ModemResult::Error));
        row("RING is no answer", {"\r\nRING\r\n"}, none);
        row("first final result counts", {"\r\nRING\r\n\r\nDELAYED\r\n\r\nOK\r\n"},
            int(ModemResult::Delayed));
        row("OK is reported too", {"\r\nOK\r\n"}, int(ModemResult::Ok));
    }
    void dialReplies()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(int, result);
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        QCOMPARE(m_port->sendDialCommand(kDial), SendOutcome::Sent);
        QCOMPARE(m_com2->read(kDial.size()), kDial);
        for (const QByteArray& piece : pieces) {
            m_com2->write(piece);
            QTest::qWait(50);
        }
        if (result < 0) {
            QTest::qWait(kSettleMs);
            QCOMPARE(replies.size(), 0);
            return;
        }
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies[0][0].value<ModemResult>(), ModemResult(result));
        // One answer a command: later results are not reported.
        m_com2->write("\r\nERROR\r\n");
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 1);
    }

    void repliesAreReadOnlyWhileACallIsSetUp()
    {
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        // Before the dial: thrown away, and not taken for its answer afterwards.
        m_com2->write("\r\nBUSY\r\n");
        QTest::qWait(kSettleMs);
        QCOMPARE(m_port->sendDialCommand(kDial), SendOutcome::Sent);
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 0);
        // After the hang-up: its OK, or anything else, answers the hang-up.
        QCOMPARE(m_port->SendModemCommand(HangUpCommand()), SendOutcome::Sent);
        m_com2->write("ATH\r\r\nERROR\r\n");
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 0);
        QCOMPARE(m_com2->read(kDial.size() + 4), kDial + "ATH\r");
    }

    void dialWithoutPortListensToNothing()
    {
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        QCOMPARE(m_port->sendDialCommand(kDial), SendOutcome::NoPort);
        VOX_VERIFY_OPENS(*m_port, 2);
        m_com2->write("\r\nERROR\r\n");
        QTest::qWait(kSettleMs);
        QCOMPARE(replies.size(), 0);
    }

    void modemCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<ModemCheck>("outcome");
        QTest::newRow("OK with the echo")
            << QByteArray("AT\r\r\nOK\r\n") << ModemCheck::ModemAnswered;
        QTest::newRow("numeric OK, no echo") << QByteArray("0\r") << ModemCheck::ModemAnswered;
        QTest::newRow("ERROR") << QByteArray("AT\r\r\nERROR\r\n") << ModemCheck::Error;
        QTest::newRow("silent pseudo-terminal") << QByteArray() << ModemCheck::NoAnswer;
        QTest::newRow("a device that is no modem")
            << QByteArray("hello\r\n") << ModemCheck::NoAnswer;
    }
    void modemCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(ModemCheck, outcome);
        // Only a check that gets no answer waits its time out; for the others the time must
        // not run out first, however long a loaded machine keeps the answer from being read.
        m_port->setModemCheckTime(outcome == ModemCheck::NoAnswer ? std::chrono::milliseconds(500)
                                                                  : std::chrono::minutes(5));
        VOX_VERIFY_OPENS(*m_port, 2);
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::NotChecked);
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        m_port->checkModem();
        QCOMPARE(checked.size(), 0); // never inside the call
        QCOMPARE(m_com2->read(3), QByteArray("AT\r"));
        m_com2->write(answer);
        QVERIFY(checked.wait(5000));
        QCOMPARE(checked[0][0].value<ModemCheck>(), outcome);
        QCOMPARE(checked[0][1].toInt(), 2);
        QCOMPARE(m_port->lastModemCheck().outcome, outcome);
        QCOMPARE(m_port->lastModemCheck().commPort, 2);
        QTest::qWait(kSettleMs);
        QCOMPARE(checked.size(), 1);
    }

    void modemCheckWithoutAnOpenPort()
    {
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        m_port->checkModem();
        QCOMPARE(checked.size(), 0);
        QVERIFY(checked.wait(5000));
        QCOMPARE(checked[0][0].value<ModemCheck>(), ModemCheck::PortClosed);
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::PortClosed);
    }

    void modemCheckEndsWhenThePortCloses()
    {
        // The check ends because the port goes, never because its time ran out.
        m_port->setModemCheckTime(std::chrono::minutes(5));
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        m_port->checkModem();
        m_com2->hangUp(); // the device goes away before it answers
        QVERIFY(checked.wait(5000));
        QCOMPARE(checked[0][0].value<ModemCheck>(), ModemCheck::PortClosed);
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::PortClosed);
        QCOMPARE(m_port->lastModemCheck().commPort, -1);
    }

    void lastCheckFollowsThePort()
    {
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::PortClosed);
        m_port->setModemCheckTime(std::chrono::minutes(5)); // the answer comes first
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        m_port->checkModem();
        QCOMPARE(m_com2->read(3), QByteArray("AT\r"));
        m_com2->write("\r\nOK\r\n");
        QVERIFY(checked.wait(5000));
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::ModemAnswered);
        // A failed Select of another port leaves none open: the answer is no longer true.
        writePortsFile({{2, m_com2->devicePath()}, {1, QStringLiteral("/nonexistent/tty")}});
        QCOMPARE(m_port->OpenCommPort(1).outcome, PortOpening::Failed);
        QCOMPARE(m_port->lastModemCheck().outcome, ModemCheck::PortClosed);
    }

    void dialDuringTheCheckEndsIt()
    {
        m_port->setModemCheckTime(std::chrono::minutes(5));
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy checked(m_port.get(), &ModemPort::modemChecked);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        m_port->checkModem();
        QCOMPARE(m_com2->read(3), QByteArray("AT\r"));
        QCOMPARE(m_port->sendDialCommand(kDial), SendOutcome::Sent);
        QVERIFY(checked.wait(5000));
        QCOMPARE(checked[0][0].value<ModemCheck>(), ModemCheck::NoAnswer);
        // What comes now answers the dial.
        m_com2->write("\r\nBUSY\r\n");
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies[0][0].value<ModemResult>(), ModemResult::Busy);
        QCOMPARE(checked.size(), 1);
    }

    // A device that sends without end while a call is set up.
    void floodingDeviceNeitherBlocksNorGrowsMemory_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("one endless line") << QByteArray(4096, 'x');
        QTest::newRow("endless rings") << QByteArray("\r\nRING\r\n2\r");
    }
    void floodingDeviceNeitherBlocksNorGrowsMemory()
    {
        QFETCH(QByteArray, pattern);
        VOX_VERIFY_OPENS(*m_port, 2);
        QSignalSpy replies(m_port.get(), &ModemPort::dialResult);
        QCOMPARE(m_port->sendDialCommand(kDial), SendOutcome::Sent);
        QCOMPARE(m_com2->read(kDial.size()), kDial);

        constexpr qint64 kFlood = 8 * 1024 * 1024;
        std::atomic<bool> stop{false};
        std::atomic<qint64> flooded{0};
        const test::MemoryMeter meter;
        std::thread device([&] { m_com2->flood(pattern, stop, flooded); });
        QTimer tick;
        int ticks = 0;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        const QDeadlineTimer patience(std::chrono::minutes(2));
        while (m_port->isOpen() && !patience.hasExpired() && (ticks < 20 || flooded < kFlood))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        stop = true;
        device.join();
        tick.stop();

        QVERIFY(m_port->isOpen());
        QVERIFY2(flooded >= kFlood, qPrintable(QString::number(flooded)));
        QVERIFY(ticks >= 20); // the event loop went on serving timers
        QVERIFY2(meter.peakGrowth() < 1024 * 1024, qPrintable(QString::number(meter.peakGrowth())));
        QCOMPARE(replies.size(), 0);
        // Still understood once the noise stops. The line may still be full of it.
        QVERIFY(m_com2->writeServingEvents("\r\nNO DIALTONE\r\n"));
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies[0][0].value<ModemResult>(), ModemResult::NoDialTone);
    }

private:
    PortsFileDeviceMap m_devices;
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<PseudoTerminal> m_com2;
    std::unique_ptr<ModemPort> m_port;
};

QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modemport.moc"
